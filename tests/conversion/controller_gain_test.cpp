// The controller gain from the valve: the amplified small opening, the opening taken as it is
// above its limit, and the flow ratios that give no gain.
#include "conversion/controller_gain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "automation/runtime_error.h"

namespace KVNMultiFluidDLL {
namespace {

TEST(ControllerGain, OfOrificeFlowRatioAndIntegralTime) {
  const struct {
    double dOrificeMm;
    double dFluidKgs;
    double dValveKgs;
    double dPIDTi;
    double dKp;
  } rows[] = {
      // the opening term 0.148 is above its limit and taken as it is
      {1, 2e-4, 2e-4, 0.03, 3.7204326923},
      // the opening term 0.0074 is amplified by 4.49
      {0.5, 1e-5, 1e-4, 0.03, 0.8353610443},
      // the gain scales with the integral time
      {1, 2e-4, 2e-4, 0.06, 2 * 3.7204326923},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.dOrificeMm << " " << row.dFluidKgs << " " << row.dPIDTi);
    const auto dKp = ControllerGainKp(row.dOrificeMm, row.dFluidKgs, row.dValveKgs, row.dPIDTi);
    ASSERT_TRUE(dKp);
    EXPECT_NEAR(*dKp, row.dKp, 5e-11 * row.dKp);
  }
}

TEST(ControllerGain, IsContinuousWhereTheOpeningStopsBeingAmplified) {
  // 0.3025 b^-0.5499 = 1 at b = 0.3025^(1/0.5499); the opening term is b = 0.25 d 0.77 / 1.3 for
  // equal flows.
  const double dOrificeAtLimit = std::pow(0.3025, 1 / 0.5499) * 1.3 / (0.25 * 0.77);
  const auto below = ControllerGainKp(dOrificeAtLimit * (1 - 1e-9), 1, 1, 0.03);
  const auto above = ControllerGainKp(dOrificeAtLimit * (1 + 1e-9), 1, 1, 0.03);
  ASSERT_TRUE(below && above);
  EXPECT_NEAR(*below, *above, 1e-6 * *above);
}

TEST(ControllerGain, NoPositiveOpeningGivesNoGain) {
  EXPECT_EQ(ControllerGainKp(1, 0, 2e-4, 0.03), std::nullopt);
  EXPECT_EQ(ControllerGainKp(0, 2e-4, 2e-4, 0.03), std::nullopt);
  EXPECT_EQ(ControllerGainKp(1, -1e-4, 2e-4, 0.03), std::nullopt);
}

TEST(ControllerGain, AValveFlowOfZeroIsADivisionByZero) {
  try {
    (void)ControllerGainKp(1, 2e-4, 0, 0.03);
    FAIL() << "no error";
  } catch (const automation::RuntimeError& failure) {
    EXPECT_EQ(failure.Number(), automation::error::kDivisionByZero);
  }
}

}  // namespace
}  // namespace KVNMultiFluidDLL
