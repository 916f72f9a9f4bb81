// The sensor component with fluid components of the fluid-property engine over the real
// fluid-property library: nitrogen and water through the K-factor model.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "sensor/sensor2/application.h"
#include "sensor/sensor2/register_classes.h"
#include "tests/fluid/engine/fluid_test_environment.h"

namespace KVNSensor2::testing {
namespace {

inline const automation::LinkedLibrary kSensor2Classes(&RegisterClasses);

class RealFluidTest : public KVNFluid2::testing::FluidTestEnvironment {
 protected:
  std::shared_ptr<Component> Pair(std::int32_t lCode, std::int32_t lRev) {
    factory = automation::CreateObject<Application>("KVNSensor2.Application");
    factory->ClassInitialize(oDebug, 0);
    return factory->Create2(lCode, lRev);
  }

  std::shared_ptr<Application> factory;
  std::string sCalcInfo = "QQQQQQQQ";
};

TEST_F(RealFluidTest, AGasRoundTripsAtItsNormalDensity) {
  const auto kFactor = Pair(504, 1);
  const auto nitrogen = NewFluid("N2");
  std::string sPhase;
  const double dInletPa = kFactor->CalculatePress1Pa(293.15, 150000, 2e-5, sPhase, sCalcInfo, *nitrogen);
  EXPECT_EQ(sPhase, "sg");  // nitrogen above its critical temperature
  EXPECT_EQ(sCalcInfo, "QQQQQQFQ");
  const double dFlowKgs = kFactor->CalculateFlowKgs(293.15, dInletPa, 150000, sPhase, sCalcInfo, *nitrogen);
  EXPECT_NEAR(dFlowKgs, 2e-5, 2e-5 * 1e-7);
  // K0 0.52 with nitrogen's normal density, 1.2505 kg/m3 (NIST reference equation).
  const double dRatio = 150000 / dInletPa;
  EXPECT_NEAR(dFlowKgs,
              0.52 * dInletPa * 0.00257 / 3600 * std::sqrt((1 - dRatio * dRatio) / (293.15 / 1.2505)),
              2e-5 * 1e-3);
}

TEST_F(RealFluidTest, ALiquidRoundTripsWithItsDensityAndViscosityAtPressure) {
  const auto kFactor = Pair(504, 1);
  const auto water = NewFluid("H2O");
  std::string sPhase = "l";
  const double dInletPa = kFactor->CalculatePress1Pa(293.15, 200000, 2e-3, sPhase, sCalcInfo, *water);
  EXPECT_EQ(sPhase, "l");
  EXPECT_EQ(sCalcInfo, "QQFQFQQQ");
  EXPECT_GT(dInletPa, 200000);
  EXPECT_NEAR(kFactor->CalculateFlowKgs(293.15, dInletPa, 200000, sPhase, sCalcInfo, *water), 2e-3,
              2e-3 * 1e-7);
}

TEST_F(RealFluidTest, TheFluidsFailuresComeThroughTheSolver) {
  const auto gasOnly = Pair(506, 0);
  const auto water = NewFluid("H2O");
  std::string sPhase = "l";
  const auto failure =
      Failure([&] { gasOnly->CalculateFlowKgs(293.15, 300000, 200000, sPhase, sCalcInfo, *water); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), KVNFluid2::testing::UserError(776));
}

TEST_F(RealFluidTest, ACustomFluidWithoutItsHeatCapacityGivesNoRangeAndNoSize) {
  auto custom = NewFluid("Custom", "Process gas");
  custom->SetSpecifiedDensityKgm3(293.15, 101325, "g", 1.2, true);
  custom->SetSpecifiedViscosityPas(293.15, 101325, "g", 1.8e-5, true);
  custom->SetSpecifiedThermCondWmK(293.15, 101325, "g", 0.026, true);
  const auto nitrogen = NewFluid("N2");
  const std::string sText = "Heat capacity of " + custom->sName() + " could not be calculated.";
  // Sensor 465 by its curve beside restriction 11, and with the heavy-gas criterion beside 12.
  double dMin = -7;
  double dMax = -7;
  auto failure = Failure([&] {
    Pair(521, 0)->CalculateRange(10, custom, 293.15, 101325, "g", sCalcInfo, nitrogen, dMin, dMax);
  });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), KVNFluid2::testing::UserError(716));
  EXPECT_EQ(failure->Description(), sText);
  EXPECT_EQ(dMin, -7);
  EXPECT_EQ(dMax, -7);
  failure =
      Failure([&] { Pair(571, 0)->CalculateNxP_QTV(custom, 293.15, 101325, sCalcInfo, 1e-3, nitrogen); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), KVNFluid2::testing::UserError(716));
  EXPECT_EQ(failure->Description(), sText);
}

}  // namespace
}  // namespace KVNSensor2::testing
