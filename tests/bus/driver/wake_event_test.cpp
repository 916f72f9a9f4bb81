// The engine's wake event: Sets before a wait count as one, and a Set wakes a waiting thread.
#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <thread>

#include "bus/driver/clock.h"

namespace talnet32 {
namespace {

using namespace std::chrono_literals;

TEST(WakeEventTest, SetsBeforeTheWaitCountAsOne) {
  WakeEvent event;
  EXPECT_FALSE(event.TakeIfSet());
  event.Set();
  event.Set();
  EXPECT_TRUE(event.TakeIfSet());
  EXPECT_FALSE(event.TakeIfSet());
  EXPECT_FALSE(event.WaitFor(0ms));
}

TEST(WakeEventTest, SetsFromTwoThreadsAtOnceWakeTheWaiterOnce) {
  WakeEvent event;
  constexpr int kRounds = 2000;
  std::barrier rounds(3);
  auto setter = [&] {
    for (int round = 0; round < kRounds; ++round) {
      rounds.arrive_and_wait();
      event.Set();
      rounds.arrive_and_wait();
    }
  };
  std::jthread first(setter);
  std::jthread second(setter);
  for (int round = 0; round < kRounds; ++round) {
    rounds.arrive_and_wait();
    rounds.arrive_and_wait();
    ASSERT_TRUE(event.WaitFor(60s)) << "round " << round;
    ASSERT_FALSE(event.TakeIfSet()) << "round " << round;
  }
}

TEST(WakeEventTest, ASetWakesAThreadWaitingForIt) {
  WakeEvent event;
  std::jthread setter([&] {
    std::this_thread::sleep_for(10ms);
    event.Set();
  });
  EXPECT_TRUE(event.WaitFor(60s));
}

}  // namespace
}  // namespace talnet32
