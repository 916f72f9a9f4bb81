#pragma once
// The real monotonic clock of the system, bound unless something else is.

#include "automation/clock.h"

namespace automation {

class SteadyClock final : public Clock {
 public:
  TimePoint Now() const override;
  void SleepFor(Duration duration) override;
  bool WaitFor(WakeEvent& event, Duration duration) override;
};

}  // namespace automation
