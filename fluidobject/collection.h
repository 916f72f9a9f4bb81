#pragma once
// The keyed collection of one class of the factory's objects: each object made by Add gets the
// next number of the collection as its key ("1", "2", ...; never one used before), is started in
// the object tree under the collection and is held until Remove. Iteration is in insertion order.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/keyed_collection.h"
#include "automation/runtime_error.h"
#include "diagnostics/application.h"
#include "framework/text_procedure.h"

namespace Oxal3 {

// What Remove does with an object whose key the collection does not hold.
enum class MissingKeyRule {
  kRaise,               // raise error 5
  kRaiseUnlessEmpty,    // do nothing when the collection is empty, else raise error 5
  kReportThroughError,  // trace Remove and report the error through the diagnostics object
};

template <typename Element>
class Collection {
 public:
  // sClassName: the collection's class name, also its key in the object tree.
  explicit Collection(std::string sClassName, MissingKeyRule rule = MissingKeyRule::kRaise)
      : sClassName_(std::move(sClassName)), rule_(rule) {}
  ~Collection() {
    // The objects end outside the store, so an object's end that reaches a collection finds it whole.
    { const auto leaving = std::move(store_); }
    if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  }
  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;

  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
    oDebug_ = std::move(oDebug);
    if (oDebug_) lClassID_ = oDebug_->LogClassInit(sClassName_);
  }

  // A new object, started with `start` (its ClassInitialize), keyed and held. A failing step is
  // reported through the diagnostics object and the next steps still run, so a half-started
  // object can be held and returned.
  template <typename Start>
  std::shared_ptr<Element> Add(Start&& start) {
    const framework::TextProcedure procedure(oDebug_.get(), sClassName_, "Add");
    const auto report = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
    std::string sIgnored;
    framework::Step(
        sIgnored, [&] { NextCounter(); }, report);
    auto element = std::make_shared<Element>();
    framework::Step(
        sIgnored,
        [&] {
          if (oDebug_) oDebug_->SetParentClass(lClassID_);
        },
        report);
    framework::Step(
        sIgnored, [&] { start(*element, oDebug_); }, report);
    framework::Step(
        sIgnored, [&] { element->SetID(std::to_string(lCounter_)); }, report);
    framework::Step(
        sIgnored, [&] { store_.Add(element, element->sID()); }, report);
    return element;
  }

  // Nothing for an empty reference; else the object under its key leaves the collection.
  void Remove(const std::shared_ptr<Element>& element) {
    if (rule_ != MissingKeyRule::kReportThroughError) {
      RemoveHeld(element);
      return;
    }
    const framework::TextProcedure procedure(oDebug_.get(), sClassName_, "Remove");
    std::string sIgnored;
    framework::Step(
        sIgnored, [&] { RemoveHeld(element); },
        [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  }

  // The counter's end lies two billion additions away: tests start it near there.
  void PresetCounter(std::int32_t lCounter) { lCounter_ = lCounter; }

  // The object under the key; error 5 when none is held under it.
  std::shared_ptr<Element> Item(const std::string& sID) const { return store_.Item(Checked(sID)); }
  std::int32_t Count() const { return store_.Count(); }
  std::vector<std::shared_ptr<Element>> NewEnum() const {
    std::vector<std::shared_ptr<Element>> elements;
    for (const auto& entry : store_) elements.push_back(entry.item);
    return elements;
  }

 private:
  void NextCounter() {
    if (lCounter_ == std::numeric_limits<std::int32_t>::max()) {
      throw automation::RuntimeError(automation::error::kOverflow, sClassName_);
    }
    ++lCounter_;
  }

  const std::string& Checked(const std::string& sID) const {
    if (!store_.Contains(sID)) {
      throw automation::RuntimeError(automation::error::kInvalidProcedureCall, sClassName_,
                                     "No object with the key '" + sID + "' in " + sClassName_ + ".");
    }
    return sID;
  }

  void RemoveHeld(const std::shared_ptr<Element>& element) {
    if (!element) return;
    if (rule_ == MissingKeyRule::kRaiseUnlessEmpty && store_.Count() == 0) return;
    // The object may end with its last reference; it ends after it left the store, so what its
    // end terminates in turn finds every collection in order.
    const std::shared_ptr<Element> leaving = store_.Item(Checked(element->sID()));
    store_.Remove(element->sID());
  }

  std::string sClassName_;
  MissingKeyRule rule_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::int32_t lCounter_ = 0;
  automation::KeyedCollection<std::shared_ptr<Element>> store_;
};

}  // namespace Oxal3
