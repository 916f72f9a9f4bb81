// The driver's timing compiled as every build but the one for the tests compiles it (the option
// MERVANE_TEST_LINE_WAITS is off unless tools/test turns it on): the program tools/run builds waits
// the real lengths, whatever the test variables say.
#include <gtest/gtest.h>

#include "bus/driver/line_timing.h"
#include "tests/platform/temp_folder.h"

namespace talnet32 {
namespace {

using mervane_test::ScopedEnvironment;

TEST(LineTimingOfTheRunBuild, TheTestVariablesShortenNoWait) {
  const ScopedEnvironment answer(kAnswerTimeoutVariable, "1");
  const ScopedEnvironment closing(kClosingTelegramVariable, "1");
  const LineTiming timing = LineTiming::OfThisBuild();
  EXPECT_EQ(timing.answerTimeoutMs, 2000u);
  EXPECT_EQ(timing.closingTelegramMs, 1000u);
}

}  // namespace
}  // namespace talnet32
