#include "bus/messaging/init_reset_left_open.h"

namespace KVNBusComTalnetDLL {

namespace {

// 64 holds the instrument for a single protected parameter, 73 opens the protected group.
bool HoldsOpen(std::int32_t lValue) { return lValue == 64 || lValue == 73; }

}  // namespace

void InitResetLeftOpen::Read(std::optional<std::int32_t> lValue) {
  if (lValue && lOwn_ == lValue) return;
  lOwn_.reset();
  if (!lValue) return;
  if (HoldsOpen(*lValue)) {
    lFoundNotOwn_ = lValue;
  } else {
    lFoundNotOwn_.reset();
  }
}

void InitResetLeftOpen::Written(std::int32_t lValue, bool bAnswered) {
  if (HoldsOpen(lValue)) {
    if (lFoundNotOwn_ == lValue) {
      lOwn_.reset();
    } else {
      lOwn_ = lValue;
    }
  } else if (bAnswered) {
    lOwn_.reset();
  }
}

}  // namespace KVNBusComTalnetDLL
