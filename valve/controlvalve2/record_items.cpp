#include "valve/controlvalve2/record_items.h"

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "valve/controlvalve2/library.h"

namespace KVNControlValve2 {

std::int32_t GetPhaseIndex(std::string_view sPhase) {
  return sPhase.find('l') != std::string_view::npos ? 1 : 0;
}

const KVNLookupDB::ComponentData& ItemOf(const Record& record, std::string_view sKey) {
  const auto item = record.oData(std::string(sKey));
  if (!item) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *item;
}

double DoubleOf(const Record& record, std::string_view sKey) {
  return automation::CDbl(ItemOf(record, sKey).vntValue());
}

std::int32_t LongOf(const Record& record, std::string_view sKey) {
  return automation::CLng(ItemOf(record, sKey).vntValue());
}

std::string TextOf(const Record& record, std::string_view sKey) {
  return automation::CStr(ItemOf(record, sKey).vntValue());
}

double PhaseDouble(const Record& record, std::string_view sKey, std::int32_t lPhaseIndex) {
  return automation::CDbl(ItemOf(record, sKey).vntValue(lPhaseIndex));
}

std::int32_t PhaseLong(const Record& record, std::string_view sKey, std::int32_t lPhaseIndex) {
  return automation::CLng(ItemOf(record, sKey).vntValue(lPhaseIndex));
}

std::vector<std::shared_ptr<Record>> RecordsOf(const Record& record, std::string_view sKey) {
  const automation::Variant value = ItemOf(record, sKey).vntValue();
  const auto* array = value.Array();
  if (array == nullptr) throw automation::RuntimeError(automation::error::kTypeMismatch, kProductName);
  std::vector<std::shared_ptr<Record>> records;
  for (const auto& element : array->elements) {
    const auto* object = element.If<automation::ObjectRef>();
    records.push_back(object ? object->As<Record>() : nullptr);
  }
  return records;
}

}  // namespace KVNControlValve2
