#include "automation/manual_clock.h"

namespace automation {

Clock::TimePoint ManualClock::Now() const { return TimePoint(Duration(elapsed_.load())); }

void ManualClock::SleepFor(Duration duration) { Advance(duration); }

bool ManualClock::WaitFor(WakeEvent& event, Duration duration) {
  if (event.TakeIfSet()) return true;
  Advance(duration);
  return false;
}

void ManualClock::Advance(Duration duration) { elapsed_ += duration.count(); }

}  // namespace automation
