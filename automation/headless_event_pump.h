#pragma once
// The event pump without a user interface: ProcessPendingEvents() runs every timer that is due on
// the bound clock, once each, in the order the timers were started. A timer whose tick is still
// running (its tick called ProcessPendingEvents again) is not ticked again inside itself.
//
// Timers keep to their schedule as a precise timer does: the next tick is due one interval after
// the one before was due, however late that one ran, unless that moment has passed too (ticks
// missed while nobody processed events fold into one, and counting starts again from now). A
// timer started inside a tick counts from the moment that tick was due, so a machine that ran
// the tick late does not shift the timers that follow from it.

#include <map>
#include <memory>
#include <optional>

#include "automation/clock.h"
#include "automation/event_pump.h"

namespace automation {

class HeadlessEventPump final : public EventPump {
 public:
  void ProcessPendingEvents() override;
  void WaitForEvents(Clock::TimePoint deadline) override;
  TimerId StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) override;
  void StopTimer(TimerId id) override;

  std::size_t RunningTimers() const { return timers_.size(); }

 private:
  struct Entry {
    Clock::Duration interval;
    Clock::TimePoint due;
    std::shared_ptr<std::function<void()>> tick;
    bool ticking = false;
  };

  void Tick(TimerId id, Clock::TimePoint now);

  std::map<TimerId, Entry> timers_;
  TimerId nextId_ = 1;
  // When the tick that is running was due; none outside a tick.
  std::optional<Clock::TimePoint> tickDue_;
};

}  // namespace automation
