#include "tools/instrument-sim/line_timing.h"

#include <gtest/gtest.h>

namespace instrument_sim {
namespace {

using namespace std::chrono_literals;
using Clock = LineTiming::Clock;

TEST(LineTimingTest, AByteTakesTenBitTimes) {
  // A float read: a 12-byte request and a 14-byte answer.
  EXPECT_EQ(LineTiming::WireTime(38400, 26), 6'770'833ns);
  EXPECT_EQ(LineTiming::WireTime(9600, 1), 1'041'666ns);
  EXPECT_EQ(LineTiming::WireTime(0, 26), 0ns) << "unpaced";
}

TEST(LineTimingTest, AnAnswerStartsATurnaroundAfterTheRequestsLastByte) {
  LineTiming line({.uBaudRate = 9600, .turnaround = 2ms});
  const Clock::time_point start{1s};
  line.Receive(start, 6);
  EXPECT_EQ(line.AnswerStart(), start + LineTiming::WireTime(9600, 6) + 2ms);
  // Bytes read while earlier ones are still arriving queue behind them.
  line.Receive(start + 1ms, 6);
  EXPECT_EQ(line.AnswerStart(), start + LineTiming::WireTime(9600, 6) * 2 + 2ms);
  // After a quiet line they arrive from the moment they were read.
  line.Receive(start + 1s, 1);
  EXPECT_EQ(line.AnswerStart(), start + 1s + LineTiming::WireTime(9600, 1) + 2ms);
}

TEST(LineTimingTest, UnpacedOnlyTheTurnaroundRemains) {
  LineTiming line({.turnaround = 5ms});
  const Clock::time_point start{1s};
  line.Receive(start, 100);
  EXPECT_EQ(line.AnswerStart(), start + 5ms);
}

}  // namespace
}  // namespace instrument_sim
