#include "db/lookup/component.h"

#include <unordered_set>
#include <utility>

#include "db/lookup/library.h"

namespace KVNLookupDB {

namespace {

constexpr const char* kAddDataSource = "KVNLookupDB_Component.AddData";

}  // namespace

Component::~Component() {
  items_.Clear();
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
}

std::shared_ptr<Component> Component::New() { return std::shared_ptr<Component>(new Component()); }

automation::ObjectRef Component::AsObject(std::shared_ptr<Component> component) {
  return {std::move(component), "Component"};
}

void Component::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID) {
  oDebug_ = std::move(oDebug);
  lClassID_ = oDebug_->LogClassInit2("CompDB", lParentID);
}

std::shared_ptr<ComponentData> Component::oData(const std::string& sDataKey) const {
  return DataKeyExists(sDataKey) ? items_.Item(sDataKey) : nullptr;
}

std::string Component::GetAndClearDataError() { return std::exchange(sDataError_, std::string()); }

std::vector<std::shared_ptr<ComponentData>> Component::NewEnum() const {
  std::vector<std::shared_ptr<ComponentData>> items;
  for (const auto& entry : items_) items.push_back(entry.item);
  return items;
}

bool Component::Reaches(const Component& target) const {
  std::unordered_set<const Component*> visited;
  std::vector<const Component*> pending{this};
  while (!pending.empty()) {
    const Component* current = pending.back();
    pending.pop_back();
    if (current == &target) return true;
    if (!visited.insert(current).second) continue;
    for (const auto& entry : current->items_) {
      for (const auto& held : entry.item->HeldComponents()) pending.push_back(held.get());
    }
  }
  return false;
}

void Component::AddData(const std::string& sDataKey, const automation::Variant& vntValue) {
  try {
    std::shared_ptr<ComponentData> item(new ComponentData(
        sDataKey, vntValue, [this](const Component& referenced) { return referenced.Reaches(*this); }));
    if (DataKeyExists(sDataKey)) return;
    items_.Add(std::move(item), sDataKey);
  } catch (...) {
    const automation::RuntimeError cause = automation::ToRuntimeError(std::current_exception());
    const automation::RuntimeError failure(cause.Number(), cause.Source(),
                                           "Can't add property '" + sDataKey + "': " + cause.Description());
    if (!oDebug_ || !oDebug_->IsErrorNow(failure)) {
      throw automation::RuntimeError(failure.Number(), kAddDataSource, failure.Description());
    }
    oDebug_->RaiseError(kAddDataSource);
  }
}

}  // namespace KVNLookupDB
