#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "automation/bindings.h"
#include "automation/headless_event_pump.h"
#include "automation/manual_clock.h"
#include "automation/timer.h"

namespace automation {
namespace {

using namespace std::chrono_literals;

class EventPumpTest : public ::testing::Test {
 protected:
  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
  std::shared_ptr<HeadlessEventPump> pump_ = std::make_shared<HeadlessEventPump>();
  ScopedBinding<Clock> boundClock_{clock_};
  ScopedBinding<EventPump> boundPump_{pump_};
};

TEST_F(EventPumpTest, RunsDueTimersOnlyInsideProcessPendingEvents) {
  int ticks = 0;
  Timer timer(100ms, [&] { ++ticks; });
  clock_->Advance(99ms);
  ProcessPendingEvents();
  EXPECT_EQ(ticks, 0);
  clock_->Advance(1ms);
  EXPECT_EQ(ticks, 0);
  ProcessPendingEvents();
  EXPECT_EQ(ticks, 1);
  // Ticks missed while nothing processed events fold into one.
  clock_->Advance(350ms);
  ProcessPendingEvents();
  EXPECT_EQ(ticks, 2);
  clock_->Advance(99ms);
  ProcessPendingEvents();
  EXPECT_EQ(ticks, 2);
}

TEST_F(EventPumpTest, ATimerStopsWhenStoppedOrDestroyedEvenFromItsOwnTick) {
  int ticks = 0;
  {
    Timer timer(10ms, [&] { ++ticks; });
    EXPECT_EQ(pump_->RunningTimers(), 1u);
  }
  EXPECT_EQ(pump_->RunningTimers(), 0u);
  Timer once(10ms, [&] {});
  Timer stopper(10ms, [&] {
    ++ticks;
    once.Stop();
  });
  clock_->Advance(10ms);
  ProcessPendingEvents();
  clock_->Advance(10ms);
  ProcessPendingEvents();
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(once.IsRunning());
  Timer idle(0ms, [&] { ++ticks; });
  EXPECT_FALSE(idle.IsRunning());
}

TEST_F(EventPumpTest, ATickThatWaitsForEventsLetsOtherTimersRunButNotItself) {
  std::vector<char> trail;
  Timer fast(5ms, [&] { trail.push_back('f'); });
  Timer waiting(5ms, [&] {
    trail.push_back('w');
    for (int poll = 0; poll < 3; ++poll) {
      clock_->SleepFor(5ms);
      ProcessPendingEvents();
    }
  });
  clock_->Advance(5ms);
  ProcessPendingEvents();
  EXPECT_EQ(std::string(trail.begin(), trail.end()), "fwfff");
}

TEST_F(EventPumpTest, ATickRunLateKeepsTheTimersSchedule) {
  int ticks = 0;
  Timer timer(10ms, [&] { ++ticks; });
  clock_->Advance(13ms);
  ProcessPendingEvents();
  EXPECT_EQ(ticks, 1);
  clock_->Advance(7ms);
  ProcessPendingEvents();
  EXPECT_EQ(ticks, 2) << "due 20 ms after the start, as it would have been on time";
}

TEST_F(EventPumpTest, ATimerStartedInALateTickCountsFromWhenThatTickWasDue) {
  int innerTicks = 0;
  std::optional<Timer> inner;
  Timer outer(10ms, [&] {
    if (!inner) inner.emplace(5ms, [&] { ++innerTicks; });
  });
  clock_->Advance(12ms);
  ProcessPendingEvents();
  ASSERT_TRUE(inner.has_value());
  clock_->Advance(3ms);
  ProcessPendingEvents();
  EXPECT_EQ(innerTicks, 1) << "due 5 ms after the outer tick was due, not after it ran";
}

TEST_F(EventPumpTest, WaitsForEventsUntilTheNextTimerIsDueOrTheDeadline) {
  Timer timer(7ms, [] {});
  const auto start = clock_->Now();
  pump_->WaitForEvents(start + 10ms);
  EXPECT_EQ(clock_->Now() - start, 7ms);
  pump_->WaitForEvents(start + 9ms);
  EXPECT_EQ(clock_->Now() - start, 7ms) << "a due tick is pending: no sleep";
  ProcessPendingEvents();
  pump_->WaitForEvents(start + 9ms);
  EXPECT_EQ(clock_->Now() - start, 9ms) << "the next tick is due after the deadline";
}

TEST_F(EventPumpTest, ASetIntervalCountsFromNow) {
  int ticks = 0;
  Timer timer(100ms, [&] { ++ticks; });
  clock_->Advance(90ms);
  timer.SetInterval(20ms);
  clock_->Advance(19ms);
  ProcessPendingEvents();
  EXPECT_EQ(ticks, 0);
  clock_->Advance(1ms);
  ProcessPendingEvents();
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace automation
