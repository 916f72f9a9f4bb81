#include "config/safe_state_hold.h"

#include <utility>

#include "framework/mod_main.h"

namespace KVNFluidConfigDLL {

void SafeStateHold::BeginConnection() {
  bHeld_ = false;
  bFoundOutOfSafeState_ = false;
  lastLeave_.reset();
  bControlModeOwed_ = false;
  asWrittenBeforeSafeState_.clear();
}

void SafeStateHold::Entered() {
  bHeld_ = true;
  bFoundOutOfSafeState_ = false;
  lastLeave_.reset();
}

void SafeStateHold::FoundOutOfSafeState() {
  bHeld_ = false;
  bFoundOutOfSafeState_ = true;
}

bool SafeStateHold::Left(const ControlModeLeaveResult& result) {
  lastLeave_ = result;
  return std::exchange(bControlModeOwed_, false);
}

ControllerTold SafeStateHold::ControllerToldAtCheck() const {
  if (bHeld_) return ControllerTold::kStaysDisabled;
  if (lastLeave_) return RuleOf(lastLeave_->outcome).told;
  if (bFoundOutOfSafeState_) return ControllerTold::kFoundOutOfSafeState;
  // Never held at this connection: the check's words of old.
  return ControllerTold::kStaysDisabled;
}

bool SafeStateHold::OweControlMode(bool bOwed) { return std::exchange(bControlModeOwed_, bOwed) != bOwed; }

void SafeStateHold::NotePutBack(const std::string& sPutBack) {
  sPutBackNotice_ = framework::JoinWithNewLine(sPutBackNotice_, sPutBack);
}

void SafeStateHold::TellOnPutBack(const std::string& sStory) {
  if (!sStory.empty()) sPutBackNotice_ += " " + sStory;
}

std::string SafeStateHold::TakePutBackNotice() { return std::exchange(sPutBackNotice_, {}); }

void SafeStateHold::NoteWrittenBeforeSafeState(std::string sWritten) {
  asWrittenBeforeSafeState_.push_back(std::move(sWritten));
}

}  // namespace KVNFluidConfigDLL
