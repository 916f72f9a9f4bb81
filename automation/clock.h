#pragma once
// The monotonic clock that waits and timers measure elapsed time on; tests bind a ManualClock
// so that waiting takes no real time.

#include <chrono>

#include "automation/wake_event.h"

namespace automation {

class Clock {
 public:
  using Duration = std::chrono::steady_clock::duration;
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;
  virtual TimePoint Now() const = 0;
  // Lets the given time pass.
  virtual void SleepFor(Duration duration) = 0;
  // Lets the given time pass or ends as soon as `event` is set, whichever comes first; true when
  // the event ended it (the event is then reset).
  virtual bool WaitFor(WakeEvent& event, Duration duration) = 0;
};

}  // namespace automation
