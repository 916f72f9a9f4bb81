#pragma once
// The library's makers of its private classes, which the orchestrator creates and the public
// registry does not list: the physics layer and the three linearisation method objects. Each is
// filled once with the class that serves it (tests fill them with doubles for a scope); one that
// nobody filled fails as a class that is not registered does, with error 429.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "conversion/cls_calculations.h"
#include "conversion/linearisation_method.h"

namespace KVNMultiFluidDLL {

template <typename T>
class InternalCreator {
 public:
  using Make = std::function<std::shared_ptr<T>()>;

  explicit InternalCreator(std::string sClassName, Make make = {})
      : sClassName_(std::move(sClassName)), make_(std::move(make)) {}

  const std::string& sClassName() const { return sClassName_; }
  // A new object of the class; raises error 429 naming the class when nothing fills the creator.
  std::shared_ptr<T> Create() const;
  // Fills the creator (an empty maker empties it) and hands back the maker it held.
  Make Fill(Make make) { return std::exchange(make_, std::move(make)); }

 private:
  std::string sClassName_;
  Make make_;
};

// The method objects in the order the orchestrator makes them, each with its collection key.
struct MethodClass {
  const char* sKey;
  InternalCreator<LinearisationMethod>& creator;
};

InternalCreator<clsCalculations>& CalculationsCreator();
std::array<MethodClass, 3> MethodClasses();

// Fills a creator for the life of this object and restores what it held before.
template <typename T>
class ScopedFill {
 public:
  ScopedFill(InternalCreator<T>& creator, typename InternalCreator<T>::Make make)
      : creator_(creator), previous_(creator.Fill(std::move(make))) {}
  ~ScopedFill() { creator_.Fill(std::move(previous_)); }
  ScopedFill(const ScopedFill&) = delete;
  ScopedFill& operator=(const ScopedFill&) = delete;

 private:
  InternalCreator<T>& creator_;
  typename InternalCreator<T>::Make previous_;
};

}  // namespace KVNMultiFluidDLL
