#include "bus/driver/receive_task.h"

namespace talnet32 {

void ReceiveTask::Action() {
  Port& port = core_.CurrentPort();
  if (state_ == kIdle) {
    if (!port.IsOpen()) return;
    state_ = kStarting;
  }
  if (state_ == kStarting) state_ = kReading;
  if (!port.IsOpen()) {
    state_ = kIdle;
    return;
  }
  const std::uint32_t start = core_.clock.NowMs();
  while (core_.clock.NowMs() - start <= kReadLimitMs) {
    if (!port.Receive()) return;
    if (!port.IsAnswerReady()) continue;
    if (HandleAnswer()) core_.workDone = true;
    core_.consecutiveTimeouts = 0;
  }
}

bool ReceiveTask::HandleAnswer() {
  Port& port = core_.CurrentPort();
  bool handled = false;
  std::uint8_t node = 0;
  std::uint8_t sequence = 0;
  if (port.GetAnswerHeader(node, sequence)) {
    Slot* sent = core_.sendSlots.SlotOf(node);
    Protocol answer;
    std::uint8_t answerNode = 0;
    // An answer to an earlier transmission of the telegram is dropped: its resend is due.
    if (sent != nullptr && sent->sequence != 0 && sent->sequence == sequence &&
        port.Unframe(answer, answerNode) != 0 && core_.receiveSlots.CopyListElement(*sent)) {
      core_.receiveSlots.ReplaceTelegram(node, answer);
      core_.receiveSlots.SlotOf(node)->SetState(TelegramState::kAnswered);
      core_.sendSlots.ClearSlot(node, true);
      handled = true;
    }
  }
  port.ResetReceive();
  return handled;
}

}  // namespace talnet32
