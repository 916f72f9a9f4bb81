#include "db/compdb/component_data.h"

#include "automation/runtime_error.h"

namespace KVNCompDB {

void ComponentData::vntValue(const automation::Variant& vntValue) {
  vntValue_ = vntValue;
  if (bLoading_) vntStoredValue_ = vntValue;
  Changed(kValue, !(vntValue_ == vntStoredValue_));
}

void ComponentData::sDescription(const std::string& sDescription) {
  sDescription_ = sDescription;
  if (bLoading_) sStoredDescription_ = sDescription;
  Changed(kDescription, sDescription_ != sStoredDescription_);
}

void ComponentData::Changed(std::size_t field, bool bDiffers) {
  abChanged_[field] = !bLoading_ && !bNew_ && bDiffers;
  abChanged_[kAny] = abChanged_[kAny] || abChanged_[field];
}

bool ComponentData::bChanged(std::int32_t lIndex) const {
  if (lIndex < 0 || lIndex > 2) {
    throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, "ComponentData.bChanged");
  }
  return abChanged_[static_cast<std::size_t>(lIndex)];
}

void ComponentData::MarkSaved() {
  bNew_ = false;
  abChanged_ = {};
  vntStoredValue_ = vntValue_;
  sStoredDescription_ = sDescription_;
}

}  // namespace KVNCompDB
