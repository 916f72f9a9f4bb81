#include "config/active_fluidset_return.h"

namespace KVNFluidConfigDLL {

void ActiveFluidsetReturn::Failed(std::optional<std::int32_t> lMeasuresWith) {
  bFailed_ = true;
  lLeftActive_ = lMeasuresWith;
}

}  // namespace KVNFluidConfigDLL
