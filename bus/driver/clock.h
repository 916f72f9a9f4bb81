#pragma once
// Time as the driver sees it: a millisecond tick, sleeps, and waits on its wake event. The
// steady clock serves the library; tests put a virtual clock in its place.

#include <cstdint>

#include "automation/wake_event.h"

namespace talnet32 {

using automation::WakeEvent;

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds from an arbitrary start; wraps after 2^32.
  virtual std::uint32_t NowMs() = 0;
  virtual void SleepMs(std::uint32_t ms) = 0;
  // Waits until the event is set or the time has passed; true when it was set.
  virtual bool Wait(WakeEvent& event, std::uint32_t ms) = 0;
};

class SteadyClock : public Clock {
 public:
  std::uint32_t NowMs() override;
  void SleepMs(std::uint32_t ms) override;
  bool Wait(WakeEvent& event, std::uint32_t ms) override;
};

}  // namespace talnet32
