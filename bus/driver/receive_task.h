#pragma once
// Takes answers off the port: an answer whose sequence number matches its node's telegram
// moves that telegram, with the answer, to the receive slots.

#include "bus/driver/driver_core.h"

namespace talnet32 {

class ReceiveTask {
 public:
  // The port is read for at most this long in one call.
  static constexpr std::uint32_t kReadLimitMs = 1000;

  explicit ReceiveTask(DriverCore& core) : core_(core) {}
  void Action();

 private:
  enum State { kIdle, kStarting, kReading };

  bool HandleAnswer();

  DriverCore& core_;
  State state_ = kStarting;
};

}  // namespace talnet32
