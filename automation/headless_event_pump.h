#pragma once
// The event pump without a user interface: ProcessPendingEvents() runs every timer that is due on
// the bound clock, once each, in the order the timers were started. A timer whose tick is still
// running (its tick called ProcessPendingEvents again) is not ticked again inside itself.

#include <map>
#include <memory>

#include "automation/clock.h"
#include "automation/event_pump.h"

namespace automation {

class HeadlessEventPump final : public EventPump {
 public:
  void ProcessPendingEvents() override;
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
};

}  // namespace automation
