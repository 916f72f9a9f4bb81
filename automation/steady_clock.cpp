#include "automation/steady_clock.h"

#include <thread>

namespace automation {

Clock::TimePoint SteadyClock::Now() const { return std::chrono::steady_clock::now(); }

void SteadyClock::SleepFor(Duration duration) { std::this_thread::sleep_for(duration); }

bool SteadyClock::WaitFor(WakeEvent& event, Duration duration) { return event.WaitFor(duration); }

}  // namespace automation
