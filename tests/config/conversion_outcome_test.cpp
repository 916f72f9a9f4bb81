// Where the error of a fluidset conversion is said to come from, by the failures its steps named and
// whether it ended with an error; nothing of the conversion before stays.
#include "config/conversion_outcome.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace KVNFluidConfigDLL {
namespace {

struct OutcomeCase {
  const char* sName;
  std::vector<ConversionFailure> named;
  bool bFailed;
  ConversionFailure failure;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.sName; }

const OutcomeCase kOutcomeCases[] = {
    {"NoError", {}, false, ConversionFailure::kNone},
    {"AnErrorNoStepNamed", {}, true, ConversionFailure::kOther},
    {"AnErrorAStepNamed", {ConversionFailure::kCalculation}, true, ConversionFailure::kCalculation},
    {"TheLaterStepsFailureCounts",
     {ConversionFailure::kRefused, ConversionFailure::kNotGivenBack},
     true,
     ConversionFailure::kNotGivenBack},
};

class ConversionOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ConversionOutcomeTest, SaysWhereTheErrorCameFrom) {
  ConversionOutcome outcome;
  outcome.Failed(ConversionFailure::kNotGivenBack);
  outcome.TakeDiagnostic("Sensor signal out of range");
  outcome.End(true);

  outcome.Begin();
  for (const ConversionFailure failure : GetParam().named) outcome.Failed(failure);
  outcome.End(GetParam().bFailed);
  EXPECT_EQ(outcome.Failure(), GetParam().failure);
  EXPECT_EQ(outcome.Diagnostic(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, ConversionOutcomeTest, ::testing::ValuesIn(kOutcomeCases),
                         [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace KVNFluidConfigDLL
