#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "automation/bindings.h"
#include "automation/headless_event_pump.h"
#include "automation/manual_clock.h"
#include "automation/message_window.h"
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

// A post from another thread, also one made before the wait begins, ends the wait before any time
// passes, and its handler runs in the next ProcessPendingEvents, not before; so does a message
// posted to a window, which is dropped once the window has gone.
TEST_F(EventPumpTest, PostsEndTheWaitAndRunInsideProcessPendingEvents) {
  Timer timer(7ms, [] {});
  std::vector<WindowMessage> handled;
  std::optional<MessageWindow> window(std::in_place,
                                      [&](const WindowMessage& message) { handled.push_back(message); });
  const auto start = clock_->Now();
  std::thread([&] {
    ASSERT_TRUE(PostWindowMessage(window->Handle(), {.message = 0x700, .wParam = 3, .lParam = 260}));
  }).join();
  pump_->WaitForEvents(start + 10ms);
  EXPECT_EQ(clock_->Now(), start);
  EXPECT_TRUE(handled.empty());
  ProcessPendingEvents();
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].message, 0x700u);
  EXPECT_EQ(handled[0].wParam, 3);
  EXPECT_EQ(handled[0].lParam, 260);
  pump_->WaitForEvents(start + 10ms);
  EXPECT_EQ(clock_->Now() - start, 7ms) << "nothing posted since: the wait lasts until the timer is due";

  ASSERT_TRUE(PostWindowMessage(window->Handle(), {.message = 1}));
  const std::int32_t lHandle = window->Handle();
  window.reset();
  ProcessPendingEvents();
  EXPECT_EQ(handled.size(), 1u) << "posted before the window went, handled after";
  EXPECT_FALSE(PostWindowMessage(lHandle, {.message = 1}));
  EXPECT_FALSE(PostWindowMessage(0, {.message = 1}));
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
