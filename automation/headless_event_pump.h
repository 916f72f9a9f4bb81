#pragma once
// The event pump without a user interface: ProcessPendingEvents() runs what was posted before it
// began, in the order it was posted, then every timer that is due on the bound clock, once each,
// in the order the timers were started. A timer whose tick is still running (its tick called
// ProcessPendingEvents again) is not ticked again inside itself. Only Post may come from another
// thread; everything else belongs to the thread that processes the events.
//
// Timers keep to their schedule as a precise timer does: the next tick is due one interval after
// the one before was due, however late that one ran, unless that moment has passed too (ticks
// missed while nobody processed events fold into one, and counting starts again from now). A
// timer started inside a tick counts from the moment that tick was due, so a machine that ran
// the tick late does not shift the timers that follow from it.

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "automation/clock.h"
#include "automation/event_pump.h"
#include "automation/wake_event.h"

namespace automation {

class HeadlessEventPump final : public EventPump {
 public:
  void ProcessPendingEvents() override;
  void WaitForEvents(Clock::TimePoint deadline) override;
  TimerId StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) override;
  void StopTimer(TimerId id) override;
  void Post(std::function<void()> handler) override;

  std::size_t RunningTimers() const { return timers_.size(); }

 private:
  struct Entry {
    Clock::Duration interval;
    Clock::TimePoint due;
    std::shared_ptr<std::function<void()>> tick;
    bool ticking = false;
  };

  void Tick(TimerId id, Clock::TimePoint now);
  void RunPosted();

  std::map<TimerId, Entry> timers_;
  TimerId nextId_ = 1;
  // When the tick that is running was due; none outside a tick.
  std::optional<Clock::TimePoint> tickDue_;
  std::mutex postedLock_;
  std::deque<std::function<void()>> posted_;
  // Set with every post, so that a wait ends at once, also one that begins after the post.
  WakeEvent postedEvent_;
};

}  // namespace automation
