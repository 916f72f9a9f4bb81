#include "db/lookup/component.h"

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

void Component::AddData(const std::string& sDataKey, const automation::Variant& vntValue) {
  try {
    std::shared_ptr<ComponentData> item(new ComponentData(sDataKey, vntValue));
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
