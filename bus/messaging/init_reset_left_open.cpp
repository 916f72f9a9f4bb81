#include "bus/messaging/init_reset_left_open.h"

namespace KVNBusComTalnetDLL {

void InitResetLeftOpen::Read(std::optional<std::int32_t> lValue) {
  if (lValue && alOwn_.contains(*lValue)) {
    alOwn_ = {*lValue};
    return;
  }
  alOwn_.clear();
  lFoundNotOwn_ = lValue && InitResetHoldsOpen(*lValue) ? lValue : std::nullopt;
}

// Where the write met silence, what the program's earlier writes left may still be there.
void InitResetLeftOpen::Written(std::int32_t lValue, bool bAnswered) {
  if (bAnswered) alOwn_.clear();
  if (InitResetHoldsOpen(lValue) && lFoundNotOwn_ != lValue) alOwn_.insert(lValue);
}

std::set<std::int32_t> InitResetLeftOpen::alOwnOnceWritten(std::int32_t lValue) const {
  InitResetLeftOpen after = *this;
  after.Written(lValue, false);
  return after.alOwn_;
}

}  // namespace KVNBusComTalnetDLL
