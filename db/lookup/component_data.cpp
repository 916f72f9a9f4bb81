#include "db/lookup/component_data.h"

#include "automation/runtime_error.h"
#include "db/lookup/library.h"

namespace KVNLookupDB {

namespace {

const automation::VariantArray& ArrayOf(const automation::Variant& value) {
  const auto* array = value.Array();
  if (array == nullptr) throw automation::RuntimeError(automation::error::kTypeMismatch, kProductName);
  return *array;
}

const automation::Variant& ElementAt(const automation::VariantArray& array, std::int32_t lIndex) {
  if (lIndex < array.lowerBound || lIndex > array.UpperBound()) {
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
  }
  return array.elements[static_cast<std::size_t>(lIndex - array.lowerBound)];
}

}  // namespace

ComponentData::ComponentData(std::string sDataKey, const automation::Variant& vntValue)
    : sDataKey_(std::move(sDataKey)), bArray_(sDataKey_.starts_with('a')) {
  if (!bArray_) {
    value_ = vntValue;
    return;
  }
  const automation::VariantArray& source = ArrayOf(vntValue);
  automation::VariantArray copy;
  for (std::int32_t i = 0; i <= source.UpperBound(); ++i) copy.elements.push_back(ElementAt(source, i));
  value_ = automation::Variant(std::move(copy));
}

automation::Variant ComponentData::vntValue(std::int32_t lIndex) const {
  if (lIndex < 0) return value_;
  return ElementAt(ArrayOf(value_), lIndex);
}

}  // namespace KVNLookupDB
