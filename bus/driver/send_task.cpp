#include "bus/driver/send_task.h"

#include "bus/driver/codes.h"

namespace talnet32 {

SendTask::SendTask(DriverCore& core, std::function<void()> forceClose)
    : core_(core), forceClose_(std::move(forceClose)) {}

void SendTask::Action() {
  const Port& port = core_.CurrentPort();
  if (state_ == kIdle) {
    if (!port.IsOpen()) return;
    state_ = kStarting;
  }
  if (state_ == kStarting) state_ = kRunning;
  if (!port.IsOpen()) {
    state_ = kIdle;
    return;
  }
  do {
    SendPass();
  } while (TimeoutPass());
}

void SendTask::SendPass() {
  Port& port = core_.CurrentPort();
  while (Slot* slot = core_.sendSlots.NextReadySlot(ApplicationBuffer::kFromStart)) {
    const std::uint8_t sequence = port.Frame(slot->telegram, slot->node);
    if (sequence != 0 && port.Write()) {
      slot->sentTime = core_.SentStamp();
      slot->sequence = sequence;
      slot->SetState(TelegramState::kSent);
      continue;
    }
    const int error = port.TakeError();
    slot->error = sequence == 0 || error == 0 ? kProtocolError : error;
    slot->SetState(TelegramState::kWriteRefused);
    HandOver(*slot);
    return;
  }
}

bool SendTask::TimeoutPass() {
  const std::uint32_t now = core_.clock.NowMs();
  const std::uint32_t last = lastTimeoutPass_;
  lastTimeoutPass_ = now;
  const std::vector<Slot*> inUse = core_.sendSlots.SlotsInUse();
  if (last != 0 && now - last > kHeldUpMs) {
    for (Slot* slot : inUse)
      if (slot->sentTime != 0) slot->sentTime = core_.SentStamp();
    return false;
  }
  bool resend = false;
  for (Slot* slot : inUse) {
    if (slot->sentTime != 0 && now - slot->sentTime > core_.timing.answerTimeoutMs) resend |= TimeOut(*slot);
    if ((slot->State() == TelegramState::kGivenUp || slot->error != 0) && slot->sentTime != 0) {
      HandOver(*slot);
      core_.workDone = true;
      if (core_.consecutiveTimeouts > kBrokenLineTimeouts) {
        core_.consecutiveTimeouts = 0;
        forceClose_();
      }
    }
  }
  return resend;
}

bool SendTask::TimeOut(Slot& slot) {
  ++slot.retries;
  if (slot.retries > kMaxTimeouts) {
    slot.error = kNoAnswer;
    slot.SetState(TelegramState::kGivenUp);
  } else {
    slot.sequence = 0;
    slot.SetState(TelegramState::kResend);
  }
  ++core_.consecutiveTimeouts;
  if (core_.consecutiveTimeouts > kMaxTimeouts) {
    slot.error = kNoAnswer;
    slot.SetState(TelegramState::kGivenUp);
    return false;
  }
  return slot.State() == TelegramState::kResend;
}

void SendTask::HandOver(Slot& slot) {
  if (!core_.receiveSlots.CopyListElement(slot)) core_.Drop(std::move(slot.messages));
  core_.sendSlots.ClearSlot(slot, true);
}

}  // namespace talnet32
