#include "automation/headless_event_pump.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "automation/bindings.h"

namespace automation {

namespace {

// One interval after `from`, or after `now` when that has passed already.
Clock::TimePoint NextDue(Clock::TimePoint from, Clock::Duration interval, Clock::TimePoint now) {
  const Clock::TimePoint due = from + interval;
  return due < now ? now + interval : due;
}

}  // namespace

void HeadlessEventPump::ProcessPendingEvents() {
  RunPosted();
  const auto now = Current<Clock>()->Now();
  std::vector<TimerId> due;
  for (const auto& [id, entry] : timers_) {
    if (!entry.ticking && entry.due <= now) due.push_back(id);
  }
  for (const TimerId id : due) Tick(id, now);
}

void HeadlessEventPump::WaitForEvents(Clock::TimePoint deadline) {
  Clock::TimePoint wake = deadline;
  for (const auto& [id, entry] : timers_) {
    if (!entry.ticking) wake = std::min(wake, entry.due);
  }
  const auto clock = Current<Clock>();
  const auto now = clock->Now();
  if (wake > now) clock->WaitFor(postedEvent_, wake - now);
}

void HeadlessEventPump::Post(std::function<void()> handler) {
  {
    std::lock_guard lock(postedLock_);
    posted_.push_back(std::move(handler));
  }
  postedEvent_.Set();
}

void HeadlessEventPump::RunPosted() {
  std::deque<std::function<void()>> handlers;
  {
    std::lock_guard lock(postedLock_);
    handlers.swap(posted_);
  }
  // What a handler posts, or what comes meanwhile, waits for the next round.
  for (auto& handler : handlers) handler();
}

void HeadlessEventPump::Tick(TimerId id, Clock::TimePoint now) {
  auto found = timers_.find(id);
  if (found == timers_.end()) return;  // stopped by an earlier tick
  Entry& entry = found->second;
  const Clock::TimePoint due = entry.due;
  entry.due = NextDue(due, entry.interval, now);
  entry.ticking = true;
  // The tick may stop (and so erase) its own timer; keep the function alive while it runs.
  const auto tick = entry.tick;
  struct TickingReset {
    HeadlessEventPump& pump;
    TimerId id;
    std::optional<Clock::TimePoint> outerDue;
    ~TickingReset() {
      if (auto entry = pump.timers_.find(id); entry != pump.timers_.end()) entry->second.ticking = false;
      pump.tickDue_ = outerDue;
    }
  } reset{*this, id, tickDue_};
  tickDue_ = due;
  (*tick)();
}

EventPump::TimerId HeadlessEventPump::StartTimer(std::chrono::milliseconds interval,
                                                 std::function<void()> tick) {
  const TimerId id = nextId_++;
  const auto now = Current<Clock>()->Now();
  timers_.emplace(id, Entry{interval, NextDue(tickDue_.value_or(now), interval, now),
                            std::make_shared<std::function<void()>>(std::move(tick))});
  return id;
}

void HeadlessEventPump::StopTimer(TimerId id) { timers_.erase(id); }

}  // namespace automation
