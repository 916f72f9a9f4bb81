#pragma once
// Numbers from outside given to a table of number members: a NaN or an infinity fails with the
// member's failure value (and its text, where the member gives one); 0, a negative number and 1e300
// either fail the same way or give a finite result, never a NaN reported as success.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace automation::testing {

// What one call gave: whether it failed, whether what it left is the member's failure value, its
// text and its result.
struct NumberOutcome {
  bool bFailed;
  bool bFailureValue;
  std::string sError;
  double dResult;
};

// A member whose text is its result: failed when the text is not empty.
inline NumberOutcome FromText(std::string sError, bool bFailureValue, double dResult) {
  const bool bFailed = !sError.empty();
  return {bFailed, bFailureValue, std::move(sError), dResult};
}

struct NumberMember {
  const char* sMember;
  bool bGivesText;
  std::function<NumberOutcome(double)> call;
};

inline void ExpectNoNumberReportedAsSuccess(const std::vector<NumberMember>& members) {
  const double kInfinity = std::numeric_limits<double>::infinity();
  const double values[] = {std::nan(""), kInfinity, -kInfinity, 0, -2.5, 1e300};
  for (const auto& member : members) {
    for (const double dValue : values) {
      SCOPED_TRACE(std::string(member.sMember) + " of " + ::testing::PrintToString(dValue));
      const NumberOutcome outcome = member.call(dValue);
      if (!std::isfinite(dValue)) {
        EXPECT_TRUE(outcome.bFailed);
        if (member.bGivesText) {
          EXPECT_NE(outcome.sError.find("is not a finite number"), std::string::npos) << outcome.sError;
        }
      }
      if (outcome.bFailed) {
        EXPECT_TRUE(outcome.bFailureValue) << outcome.dResult;
      } else {
        EXPECT_TRUE(std::isfinite(outcome.dResult)) << outcome.dResult;
      }
    }
  }
}

}  // namespace automation::testing
