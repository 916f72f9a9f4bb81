#pragma once
// Hands out the outcome of each answered telegram: every message takes its result from the
// answer and goes to the answered store, or is sent again; results nobody collects are purged.

#include "bus/driver/driver_core.h"

namespace talnet32 {

class AnswerTask {
 public:
  // A message is sent again at most this often after a failed answer.
  static constexpr int kMaxRetries = 3;
  static constexpr std::uint32_t kPurgeIntervalMs = 5000;
  static constexpr std::uint32_t kUncollectedLimitMs = 20000;

  explicit AnswerTask(DriverCore& core) : core_(core) {}
  void Action();

 private:
  enum State { kIdle, kStarting, kRunning };

  void HandOut();
  void Handle(Slot& slot);
  void Finish(std::uint8_t node, std::unique_ptr<Message>& message, bool& stored);
  void Retry(std::uint8_t node, std::unique_ptr<Message>& message);
  void Purge();

  DriverCore& core_;
  State state_ = kIdle;
  std::uint32_t lastPurge_ = 0;
};

}  // namespace talnet32
