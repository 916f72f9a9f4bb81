#pragma once
// Time for the driver's tests: it moves only when the code sleeps or waits, or the test advances it.

#include <atomic>

#include "bus/driver/clock.h"

namespace talnet32::testing {

class VirtualClock : public Clock {
 public:
  std::uint32_t NowMs() override { return now_; }
  void SleepMs(std::uint32_t ms) override { now_ += ms; }
  bool Wait(WakeEvent& event, std::uint32_t ms) override {
    if (event.TakeIfSet()) return true;
    now_ += ms;
    return false;
  }
  void Advance(std::uint32_t ms) { now_ += ms; }

 private:
  std::atomic<std::uint32_t> now_ = 100000;
};

}  // namespace talnet32::testing
