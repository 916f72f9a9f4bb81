#include "catalogues/records/component_data.h"

namespace catalogues {

void ComponentData::vntValue(const automation::Variant& vntValue) {
  if (bReadOnly_) return;
  vntValue_ = vntValue;
  if (vntValue.IsObject()) {
    bIsObject_ = true;
    bReadOnly_ = true;
  }
}

void ComponentData::sDataType(std::string sDataType) {
  sDataType_ = std::move(sDataType);
  bIsObject_ = sDataType_ == "c";
}

void ComponentData::bComp(bool bComp) {
  bComp_ = bComp;
  if (bComp) bReadOnly_ = true;
}

}  // namespace catalogues
