#include "automation/headless_event_pump.h"

#include <utility>
#include <vector>

#include "automation/bindings.h"

namespace automation {

void HeadlessEventPump::ProcessPendingEvents() {
  const auto now = Current<Clock>()->Now();
  std::vector<TimerId> due;
  for (const auto& [id, entry] : timers_) {
    if (!entry.ticking && entry.due <= now) due.push_back(id);
  }
  for (const TimerId id : due) Tick(id, now);
}

void HeadlessEventPump::Tick(TimerId id, Clock::TimePoint now) {
  auto found = timers_.find(id);
  if (found == timers_.end()) return;  // stopped by an earlier tick
  // Ticks missed while nobody processed events fold into this one, as with a window timer.
  found->second.due = now + found->second.interval;
  found->second.ticking = true;
  // The tick may stop (and so erase) its own timer; keep the function alive while it runs.
  const auto tick = found->second.tick;
  struct TickingReset {
    HeadlessEventPump& pump;
    TimerId id;
    ~TickingReset() {
      if (auto entry = pump.timers_.find(id); entry != pump.timers_.end()) entry->second.ticking = false;
    }
  } reset{*this, id};
  (*tick)();
}

EventPump::TimerId HeadlessEventPump::StartTimer(std::chrono::milliseconds interval,
                                                 std::function<void()> tick) {
  const TimerId id = nextId_++;
  timers_.emplace(id, Entry{interval, Current<Clock>()->Now() + interval,
                            std::make_shared<std::function<void()>>(std::move(tick))});
  return id;
}

void HeadlessEventPump::StopTimer(TimerId id) { timers_.erase(id); }

}  // namespace automation
