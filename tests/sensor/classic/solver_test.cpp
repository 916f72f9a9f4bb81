#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/sensor/classic/classic_test_environment.h"

namespace KVNSensor::testing {
namespace {

constexpr double kSolverTempK = 293.15;

class SolverTest : public ClassicTestEnvironment {
 protected:
  // Sensor 481 low flow ("sPhase" gl, K0 0.45, K1 95000, K2 18, stored range 2.5e-5 kg/s).
  std::shared_ptr<Component> sensor = Sensor("481;1");

  void MakeLiquid() {
    fluid.name = "H2O";
    fluid.phase = "l";
    // Slightly compressible, so the inlet density changes from pass to pass.
    fluid.answers["density"].value = [](double, double dPressPa) { return 998.2 * (1 + 4.6e-10 * dPressPa); };
    fluid.answers["viscosity"].value = [](double, double) { return 1.0e-3; };
  }
};

TEST_F(SolverTest, AGasInletPressureGivesItsFlowBackAfterOnePass) {
  ASSERT_TRUE(sensor);
  // Small flows take the trigonometric root, larger ones Cardano's.
  for (const double dFlow : {1e-8, 2e-6, 1e-5, 2.4e-5}) {
    SCOPED_TRACE(dFlow);
    fluid.calls.clear();
    double dPress1 = 0;
    ASSERT_EQ(sensor->CalculatePress1(kSolverTempK, 100000, dFlow, sCalcInfo, &fluid, dPress1, sWarning,
                                      &sIgnorable),
              "");
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(fluid.calls.size(), 4u);  // actual and normal density, for the pass and the flow at its end
    const double dBar = dPress1 / 1e5;
    const double dX = std::pow(
        3600 * dFlow / 0.45 * std::sqrt(kSolverTempK / (101325 * 0.0289647 / (8.314462618 * 273.15))), 3);
    EXPECT_NEAR(dBar * (dBar * dBar - 1), dX, 1e-9 * std::max(dX, 1.0));
    double dFlowBack = 0;
    ASSERT_EQ(sensor->CalculateFlow(kSolverTempK, dPress1, 100000, sCalcInfo, &fluid, dFlowBack, sWarning),
              "");
    EXPECT_NEAR(dFlowBack, dFlow, 1e-7 * dFlow);
    double dPress2 = 0;
    ASSERT_EQ(sensor->CalculatePress2(kSolverTempK, dPress1, dFlow, sCalcInfo, &fluid, dPress2, sWarning),
              "");
    EXPECT_NEAR(dPress2, 100000, 1e-6);
  }
}

TEST_F(SolverTest, ALiquidInletPressureIsFoundBySecantSteps) {
  ASSERT_TRUE(sensor);
  MakeLiquid();
  const double dFlow = 2e-5;
  double dPress1 = 0;
  ASSERT_EQ(
      sensor->CalculatePress1(kSolverTempK, 300000, dFlow, sCalcInfo, &fluid, dPress1, sWarning, &sIgnorable),
      "");
  EXPECT_EQ(sWarning, "");
  EXPECT_GT(fluid.calls.size(), 4u);  // more than one pass
  EXPECT_EQ(sCalcInfo, "QQSQSQQQ");
  double dFlowBack = 0;
  ASSERT_EQ(sensor->CalculateFlow(kSolverTempK, dPress1, 300000, sCalcInfo, &fluid, dFlowBack, sWarning), "");
  EXPECT_NEAR(dFlowBack, dFlow, 1e-7 * dFlow);
  double dPress2 = 0;
  ASSERT_EQ(sensor->CalculatePress2(kSolverTempK, dPress1, dFlow, sCalcInfo, &fluid, dPress2, sWarning), "");
  EXPECT_NEAR(dPress2, 300000, 1e-3);
  // The pressure drop worked out by hand: (K1 μ q + K2 q²) / ρ bar at the inlet density.
  const double dQ = 3600 * dFlow;
  const double dRho = 998.2 * (1 + 4.6e-10 * dPress1);
  EXPECT_NEAR(dPress1 - 300000, (95000 * 1e-3 * dQ + 18 * dQ * dQ) / dRho * 1e5, 1e-6);
}

TEST_F(SolverTest, NoFlowMeansEqualPressuresAndEqualPressuresNoFlow) {
  ASSERT_TRUE(sensor);
  for (const bool bLiquid : {false, true}) {
    SCOPED_TRACE(bLiquid ? "liquid" : "gas");
    if (bLiquid) MakeLiquid();
    double dPress1 = 0;
    ASSERT_EQ(
        sensor->CalculatePress1(kSolverTempK, 200000, 0, sCalcInfo, &fluid, dPress1, sWarning, &sIgnorable),
        "");
    EXPECT_EQ(dPress1, 200000);
    double dFlow = 1;
    ASSERT_EQ(
        sensor->CalculateFlow(kSolverTempK, 200000, 200000, sCalcInfo, &fluid, dFlow, sWarning, &sIgnorable),
        "");
    EXPECT_EQ(dFlow, 0);
    EXPECT_EQ(sWarning, "");
  }
}

}  // namespace
}  // namespace KVNSensor::testing
