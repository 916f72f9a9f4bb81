#pragma once
// A clock that moves only when told: sleeping on it advances it at once, and so does a wait for
// an event that is not set yet (one that is set ends the wait before any time passes).

#include <atomic>

#include "automation/clock.h"

namespace automation {

class ManualClock final : public Clock {
 public:
  TimePoint Now() const override;
  void SleepFor(Duration duration) override;
  bool WaitFor(WakeEvent& event, Duration duration) override;
  void Advance(Duration duration);

 private:
  std::atomic<Duration::rep> elapsed_{0};
};

}  // namespace automation
