#include "automation/manual_clock.h"

namespace automation {

Clock::TimePoint ManualClock::Now() const { return TimePoint(Duration(elapsed_.load())); }

void ManualClock::SleepFor(Duration duration) { Advance(duration); }

void ManualClock::Advance(Duration duration) { elapsed_ += duration.count(); }

}  // namespace automation
