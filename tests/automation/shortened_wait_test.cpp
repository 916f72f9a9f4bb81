#include "automation/shortened_wait.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/platform/temp_folder.h"

namespace automation {
namespace {

using mervane_test::ScopedEnvironment;
using std::chrono::milliseconds;

constexpr const char* kVariable = "MERVANE_TEST_SHORTENED_WAIT_MS";
constexpr milliseconds kReal{2000};

TEST(ShortenedWait, WithoutItsVariableAWaitKeepsItsRealLength) {
  EXPECT_EQ(ShortenedWait(kVariable, kReal), kReal);
}

// Only a whole number of milliseconds from 1 up to the real length shortens the wait: a test can
// make the program wait less, never longer and never not at all.
TEST(ShortenedWait, TakesOnlyAWholeNumberUpToTheRealLength) {
  const struct {
    const char* text;
    milliseconds expected;
  } cases[] = {
      {"500", milliseconds(500)},
      {"1", milliseconds(1)},
      {"2000", kReal},
      {"2001", kReal},
      {"0", kReal},
      {"-5", kReal},
      {"", kReal},
      {"5x", kReal},
      {" 500", kReal},
      {"1e2", kReal},
      {"500.5", kReal},
      {"99999999999999999999999", kReal},
  };
  for (const auto& c : cases) {
    ScopedEnvironment variable(kVariable, c.text);
    EXPECT_EQ(ShortenedWait(kVariable, kReal), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace automation
