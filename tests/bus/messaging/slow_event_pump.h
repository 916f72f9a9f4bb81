#pragma once
// The headless event pump on a machine too loaded to keep to its timers: every round of event
// handling takes `step` of the manual clock before it handles anything, however short the wait
// that asked for it, and then runs `eachRound` (what else happens meanwhile, such as an answer
// that comes at a given moment).

#include <functional>
#include <memory>
#include <utility>

#include "automation/headless_event_pump.h"
#include "automation/manual_clock.h"

namespace KVNBusComTalnetDLL::testing {

class SlowEventPump final : public automation::EventPump {
 public:
  SlowEventPump(std::shared_ptr<automation::ManualClock> clock, automation::Clock::Duration step,
                std::function<void()> eachRound = {})
      : clock_(std::move(clock)), step_(step), eachRound_(std::move(eachRound)) {}

  void ProcessPendingEvents() override {
    clock_->Advance(step_);
    if (eachRound_) eachRound_();
    pump_.ProcessPendingEvents();
  }
  void WaitForEvents(automation::Clock::TimePoint deadline) override { pump_.WaitForEvents(deadline); }
  void Post(std::function<void()> handler) override { pump_.Post(std::move(handler)); }
  TimerId StartTimer(std::chrono::milliseconds interval, std::function<void()> tick) override {
    return pump_.StartTimer(interval, std::move(tick));
  }
  void StopTimer(TimerId id) override { pump_.StopTimer(id); }

 private:
  std::shared_ptr<automation::ManualClock> clock_;
  automation::Clock::Duration step_;
  std::function<void()> eachRound_;
  automation::HeadlessEventPump pump_;
};

}  // namespace KVNBusComTalnetDLL::testing
