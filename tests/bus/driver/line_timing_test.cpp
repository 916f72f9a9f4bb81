#include "bus/driver/line_timing.h"

#include <gtest/gtest.h>

#include "tests/platform/temp_folder.h"

namespace talnet32 {
namespace {

using mervane_test::ScopedEnvironment;

// Where the build lets tests shorten the waits, each variable shortens only its own wait.
TEST(LineTiming, TheEnvironmentShortensEachWaitOnlyThroughItsOwnVariable) {
  const LineTiming real = LineTiming::ShortenedByEnvironment();
  EXPECT_EQ(real.answerTimeoutMs, 2000u);
  EXPECT_EQ(real.closingTelegramMs, 1000u);
  {
    ScopedEnvironment answer(kAnswerTimeoutVariable, "500");
    const LineTiming shortened = LineTiming::ShortenedByEnvironment();
    EXPECT_EQ(shortened.answerTimeoutMs, 500u);
    EXPECT_EQ(shortened.closingTelegramMs, 1000u);
  }
  ScopedEnvironment closing(kClosingTelegramVariable, "100");
  const LineTiming shortened = LineTiming::ShortenedByEnvironment();
  EXPECT_EQ(shortened.answerTimeoutMs, 2000u);
  EXPECT_EQ(shortened.closingTelegramMs, 100u);
}

}  // namespace
}  // namespace talnet32
