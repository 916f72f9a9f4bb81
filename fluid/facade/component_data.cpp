#include "fluid/facade/component_data.h"

namespace KVNFluid {

void ComponentData::sDataType(std::string value) {
  sDataType_ = std::move(value);
  bIsObject_ = sDataType_ == "c";
}

void ComponentData::vntValue(const automation::Variant& value) {
  if (!bReadOnly_) value_ = value;
}

void ComponentData::SetObject(const automation::Variant& value) {
  if (bReadOnly_) return;
  value_ = value;
  bIsObject_ = true;
  bReadOnly_ = true;
}

void ComponentData::bComp(bool value) {
  bComp_ = value;
  if (value) bReadOnly_ = true;
}

}  // namespace KVNFluid
