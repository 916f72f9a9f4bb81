#include "bus/messaging/init_reset_watch.h"

#include "bus/messaging/init_reset_left_open.h"

namespace KVNBusComTalnetDLL {

std::string FoundValueText(const InitResetFoundOtherwise& found) {
  return found.lFound ? std::to_string(*found.lFound) : std::string("a value that is no whole number");
}

std::string WriteHeldBackText(const InitResetFoundOtherwise& found) {
  return "The instrument answered \"InitReset\" " + FoundValueText(found) + " where this program had left " +
         std::to_string(found.lLeft) +
         ": it may have been powered up again. The program writes nothing more to it until it has checked "
         "it.";
}

void InitResetWatch::End() {
  if (iWatches_ > 0) --iWatches_;
}

void InitResetWatch::Read(std::optional<std::int32_t> lValue) {
  if (iWatches_ > 0 && lLeft_ && !found_ && lValue != lLeft_)
    found_ = InitResetFoundOtherwise{*lLeft_, lValue};
  lLeft_ = lValue;
}

void InitResetWatch::Written(std::int32_t lValue, bool bAnswered) {
  lLeft_ = bAnswered ? std::optional<std::int32_t>(lValue) : std::nullopt;
}

bool InitResetWatch::bReadAfterRefusal() const {
  return iWatches_ > 0 && !found_ && lLeft_ && InitResetHoldsOpen(*lLeft_);
}

void InitResetWatch::Checked() {
  found_.reset();
  lLeft_.reset();
}

}  // namespace KVNBusComTalnetDLL
