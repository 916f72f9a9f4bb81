/*
 * Copies one fluidset's description when built and writes it back when HandBack is called; where
 * the slot has no fluidset, both pointers stay null and HandBack does nothing.
 */
#include "app/fluidset_draft.h"

#include "datamodel/fluid_set.h"
#include "datamodel/fluid_set_copy.h"

namespace Mervane {

FluidsetDraft::FluidsetDraft(const std::shared_ptr<KVNDataClassic::Data>& oData, std::int32_t lFluidsetIndex)
    : original_(oData ? oData->aoFluidSets(lFluidsetIndex) : nullptr) {
  if (!original_) return;
  copy_ = std::make_shared<KVNDataClassic::FluidSet>();
  copy_->lFluidNr = original_->lFluidNr;
  KVNDataClassic::CopyFluidSetDescription(*original_, *copy_);
}

void FluidsetDraft::HandBack() const {
  if (original_) KVNDataClassic::CopyFluidSetDescription(*copy_, *original_);
}

}  // namespace Mervane
