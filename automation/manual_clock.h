#pragma once
// A clock that moves only when told: sleeping on it advances it at once.

#include <atomic>

#include "automation/clock.h"

namespace automation {

class ManualClock final : public Clock {
 public:
  TimePoint Now() const override;
  void SleepFor(Duration duration) override;
  void Advance(Duration duration);

 private:
  std::atomic<Duration::rep> elapsed_{0};
};

}  // namespace automation
