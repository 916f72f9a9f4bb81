#pragma once
// The event-pump seam: what stands in for VB's DoEvents and its Timer controls. The program binds
// it to its user-interface event loop; everything else runs on the HeadlessEventPump.

#include <chrono>
#include <cstdint>
#include <functional>

#include "automation/clock.h"

namespace automation {

class EventPump {
 public:
  using TimerId = std::uint64_t;

  virtual ~EventPump() = default;
  // Handles what is pending, due timers included, and returns (DoEvents).
  virtual void ProcessPendingEvents() = 0;
  // Sleeps until something may be pending (at the latest until the next timer is due, at once
  // when something is posted) or until `deadline` on the bound clock, whichever comes first;
  // handles nothing itself.
  virtual void WaitForEvents(Clock::TimePoint deadline) = 0;
  // Has `handler` run by a later ProcessPendingEvents on the pump's thread, as PostMessage does.
  // Safe from any thread: another thread tells the user-interface thread this way that what it
  // waits for has happened, and so ends its WaitForEvents at once.
  virtual void Post(std::function<void()> handler) = 0;
  // Calls `tick` every `interval` from inside the event handling until stopped.
  virtual TimerId StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
  virtual void StopTimer(TimerId id) = 0;
};

// DoEvents on the bound event pump.
void ProcessPendingEvents();

}  // namespace automation
