#include "sensor/sensor2/sensor_record.h"

#include <utility>

#include "automation/conversions.h"
#include "sensor/sensor2/library.h"

namespace KVNSensor2 {

namespace {

automation::Variant ValueOf(const std::shared_ptr<KVNLookupDB::ComponentData>& item) {
  if (!item) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return item->vntValue();
}

}  // namespace

LookupRecord::LookupRecord(std::shared_ptr<KVNLookupDB::Component> component)
    : component_(std::move(component)) {}

std::shared_ptr<KVNLookupDB::ComponentData> LookupRecord::oData(const automation::Variant& vntDataKey) const {
  return DataItem(component_.get(), vntDataKey);
}

std::shared_ptr<KVNLookupDB::ComponentData> DataItem(const KVNLookupDB::Component* component,
                                                     const automation::Variant& vntDataKey) {
  try {
    if (component == nullptr) return nullptr;
    return component->oData(automation::CStr(vntDataKey));
  } catch (...) {
    return nullptr;
  }
}

automation::Variant ItemValue(const SensorRecord& record, std::string_view sKey) {
  return ValueOf(record.oData(sKey));
}

automation::Variant RelatedItemValue(const SensorRecord& record, std::string_view sListKey,
                                     std::string_view sKey) {
  const auto list = record.oData(sListKey);
  if (!list) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  const automation::Variant element = list->vntValue(0);
  const auto* object = element.If<automation::ObjectRef>();
  if (object == nullptr) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  const auto related = object->As<KVNLookupDB::Component>();
  return ValueOf(DataItem(related.get(), sKey));
}

}  // namespace KVNSensor2
