// The valve equations both models share: each Kv relation is the inverse of its flow relation,
// the gas equation is continuous where it turns critical, and a zero divisor is raised.
#include "valve/common/equations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "automation/runtime_error.h"

namespace valve {
namespace {

constexpr automation::CheckedArithmetic kArithmetic("valve_common_tests");

TEST(ValveEquations, KvOfAFlowGivesThatFlowBack) {
  struct Case {
    const char* sName;
    double dPress1Pa;
    double dPress2Pa;
  };
  const Case cases[] = {{"subcritical", 300000, 200000}, {"critical", 500000, 100000}};
  const double dTempK = 293.15;
  const double dNormalDensity = 1.25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    const double dDifference = c.dPress1Pa - c.dPress2Pa;
    const double dFlow =
        GasFlow(GasFactor(dTempK, 0.02, dNormalDensity), c.dPress1Pa, c.dPress2Pa, dDifference);
    EXPECT_NEAR(GasKv(kArithmetic, dTempK, c.dPress1Pa, c.dPress2Pa, dDifference, dFlow, dNormalDensity),
                0.02, 1e-15);
  }
  const double dLiquidFlow = LiquidFlow(100000, 0.02, 998);
  EXPECT_NEAR(dLiquidFlow, 0.02 / 3600 * std::sqrt(0.01 * 100000 * 998), 1e-18);
  EXPECT_NEAR(LiquidKv(kArithmetic, 100000, dLiquidFlow, 998), 0.02, 1e-15);
}

TEST(ValveEquations, TheGasFlowIsContinuousAtTheCriticalRatioAndNoDifferenceGivesNoFlow) {
  const double c = GasFactor(293.15, 0.02, 1.25);
  EXPECT_FALSE(IsCritical(200000, 100000));
  EXPECT_TRUE(IsCritical(200000, 100000.001));
  EXPECT_NEAR(GasFlow(c, 200000, 100000, 100000), GasFlow(c, 200000, 99999.999, 100000.001), 1e-12);
  EXPECT_EQ(GasFlow(c, 200000, 200000, 0), 0);
  EXPECT_EQ(GasKv(kArithmetic, 293.15, 200000, 200000, 0, 0.001, 1.25), 0);
  EXPECT_EQ(LiquidFlow(-5, 0.02, 998), 0);
  EXPECT_EQ(LiquidKv(kArithmetic, 0, 0.001, 998), 0);
  EXPECT_DOUBLE_EQ(OrificeKv(0.0076), 1.0);
}

TEST(ValveEquations, AZeroDivisorIsRaisedAsDivisionByZero) {
  try {
    GasKv(kArithmetic, 293.15, 200000, 100000, 100000, 0.001, 0);
    FAIL() << "no error";
  } catch (const automation::RuntimeError& failure) {
    EXPECT_EQ(failure.Number(), 11);
  }
  EXPECT_THROW(LiquidKv(kArithmetic, 100000, 0.001, 0), automation::RuntimeError);
}

}  // namespace
}  // namespace valve
