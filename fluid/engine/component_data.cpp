#include "fluid/engine/component_data.h"

#include "automation/runtime_error.h"

namespace KVNFluid2 {

void ComponentData::Initialize(std::string sKey, const automation::Variant& vntValue) {
  sKey_ = std::move(sKey);
  bList_ = sKey_.starts_with("a");
  if (!bList_) {
    value_ = vntValue;
    return;
  }
  const automation::VariantArray* array = vntValue.Array();
  if (array == nullptr) throw automation::RuntimeError(automation::error::kTypeMismatch, "ComponentData");
  // A copy from index 0, whatever the lower bound of the array given.
  automation::VariantArray list{array->elementType, 0, array->elements};
  value_ = automation::Variant(std::move(list));
}

automation::Variant ComponentData::vntValue(std::int32_t lIndex) const {
  if (lIndex < 0) return value_;
  const automation::VariantArray* array = value_.Array();
  if (array == nullptr) throw automation::RuntimeError(automation::error::kTypeMismatch, "ComponentData");
  if (static_cast<std::size_t>(lIndex) >= array->elements.size()) {
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, "ComponentData");
  }
  return array->elements[static_cast<std::size_t>(lIndex)];
}

}  // namespace KVNFluid2
