#include "automation/resume_next.h"

#include <gtest/gtest.h>

#include <string>

namespace automation {
namespace {

TEST(ResumeNext, GoesOnWithTheNextStepAfterAFailureAndKeepsTheLastError) {
  std::string trail;
  std::string text;
  ResumeNext steps([&](const RuntimeError& e) { text = std::to_string(e.Number()) + " " + e.Source(); });
  steps.Run([&] { trail += "1"; })
      .Run([&] { throw RuntimeError(error::kObjectNotSet, "step 2"); })
      .Run([&] { trail += "3"; })
      .Run([&] { throw RuntimeError(error::kCannotCreateObject, "step 4"); })
      .Run([&] { trail += "5"; });
  EXPECT_EQ(trail, "135");
  EXPECT_EQ(text, "429 step 4");
  EXPECT_EQ(steps.Failures(), 2);
}

}  // namespace
}  // namespace automation
