/*
 * Clears the previous outcome when a conversion begins and, at its end, keeps a cause already
 * named.
 */
#include "config/conversion_outcome.h"

namespace KVNFluidConfigDLL {

void ConversionOutcome::Begin() {
  failure_ = ConversionFailure::kNone;
  diagnostic_.reset();
}

void ConversionOutcome::End(bool bFailed) {
  if (bFailed && failure_ == ConversionFailure::kNone) failure_ = ConversionFailure::kOther;
}

}  // namespace KVNFluidConfigDLL
