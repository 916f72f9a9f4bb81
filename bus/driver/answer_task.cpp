#include "bus/driver/answer_task.h"

namespace talnet32 {

void AnswerTask::Action() {
  const Port& port = core_.CurrentPort();
  if (state_ == kIdle) {
    if (!port.IsOpen()) return;
    state_ = kStarting;
  }
  if (state_ == kStarting) {
    lastPurge_ = core_.clock.NowMs();
    state_ = kRunning;
  }
  if (!port.IsOpen()) {
    state_ = kIdle;
    return;
  }
  HandOut();
  if (core_.clock.NowMs() - lastPurge_ > kPurgeIntervalMs) {
    Purge();
    lastPurge_ = core_.clock.NowMs();
  }
}

void AnswerTask::HandOut() {
  while (Slot* slot = core_.receiveSlots.NextAnsweredSlot(ApplicationBuffer::kFromStart)) {
    Handle(*slot);
    core_.receiveSlots.ClearSlot(*slot, false);
  }
}

void AnswerTask::Handle(Slot& slot) {
  const std::uint8_t node = slot.node;
  const bool writeRefused = slot.State() == TelegramState::kWriteRefused;
  bool stored = false;
  while (auto message = slot.messages.TakeFirst()) {
    bool done = true;
    if (slot.error == 0) {
      done = slot.telegram.InterpretMessage(*message);
    } else {
      message->status = slot.error;
      // Only a write the port refused is worth another try; a silent node has had its chances.
      done = !writeRefused;
    }
    if (!done && message->retries < kMaxRetries)
      Retry(node, message);
    else
      Finish(node, message, stored);
  }
  if (stored) core_.Drop(core_.sendSlots.ActivateBreakApart(node));
}

void AnswerTask::Finish(std::uint8_t node, std::unique_ptr<Message>& message, bool& stored) {
  if (core_.answered.AddFinished(node, message, core_.clock.NowMs())) {
    stored = true;
    return;
  }
  core_.pending.Lower(message->applicationId);
}

void AnswerTask::Retry(std::uint8_t node, std::unique_ptr<Message>& message) {
  message->state = TelegramState::kResend;
  message->status = 0;
  ++message->retries;
  if (core_.sendSlots.AddMessage(node, message)) return;
  core_.pending.Lower(message->applicationId);
}

void AnswerTask::Purge() {
  core_.Drop(core_.answered.TakeOlderThan(core_.clock.NowMs(), kUncollectedLimitMs));
}

}  // namespace talnet32
