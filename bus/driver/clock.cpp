#include "bus/driver/clock.h"

#include <chrono>
#include <thread>

namespace talnet32 {

std::uint32_t SteadyClock::NowMs() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void SteadyClock::SleepMs(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool SteadyClock::Wait(WakeEvent& event, std::uint32_t ms) {
  return event.WaitFor(std::chrono::milliseconds(ms));
}

}  // namespace talnet32
