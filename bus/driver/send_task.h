#pragma once
// Writes the telegrams that are ready, and times out those whose answer is overdue: a resend
// with a new sequence number, or, after the last try, error 12 for all their messages.

#include <functional>

#include "bus/driver/driver_core.h"

namespace talnet32 {

class SendTask {
 public:
  // A gap this long between two time-out passes means the engine was held up, not the node.
  static constexpr std::uint32_t kHeldUpMs = 1200;
  static constexpr int kMaxTimeouts = 3;
  // Time-outs in a row, with no frame received, after which the line is taken for broken.
  static constexpr int kBrokenLineTimeouts = 15;

  SendTask(DriverCore& core, std::function<void()> forceClose);
  void Action();

 private:
  enum State { kIdle, kStarting, kRunning };

  void SendPass();
  // True when a resend was scheduled.
  bool TimeoutPass();
  bool TimeOut(Slot& slot);
  void HandOver(Slot& slot);

  DriverCore& core_;
  std::function<void()> forceClose_;
  State state_ = kStarting;
  std::uint32_t lastTimeoutPass_ = 0;
};

}  // namespace talnet32
