// The valve calculations with fluids of the fluid-property engine and the sample look-up database:
// the equations evaluated with the properties the engine gives at the conditions the valve asks.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "tests/fluid/engine/fluid_test_environment.h"
#include "valve/controlvalve2/application.h"
#include "valve/controlvalve2/register_classes.h"

namespace KVNControlValve2::testing {
namespace {

inline const automation::LinkedLibrary kValveClasses(&RegisterClasses);

class EngineFluidTest : public KVNFluid2::testing::FluidTestEnvironment {
 protected:
  static constexpr double kTempK = 293.15;
  static constexpr double kPress1Pa = 300000;
  static constexpr double kPress2Pa = 200000;
  static constexpr double kOrificeM = 0.0003;

  std::shared_ptr<Component> DM5() {
    valves_ = automation::CreateObject<Application>("KVNControlValve2.Application");
    valves_->ClassInitialize(oDebug, 0);
    return valves_->Create(5, 0);
  }

  static double Kv() { return std::pow(kOrificeM / 0.0076, 2); }

 private:
  std::shared_ptr<Application> valves_;
};

TEST_F(EngineFluidTest, NitrogenPassesWhatTheGasEquationGivesWithItsNormalDensity) {
  const auto nitrogen = NewFluid("N2");
  KVNFluid2::Component& fluid = *nitrogen;
  const auto valve = DM5();
  std::string sPhase;
  std::string sCalcInfo = "QQQQQQQQ";
  const double dFlowKgs =
      valve->CalculateFlow(kTempK, kPress1Pa, kPress2Pa, kOrificeM, sPhase, sCalcInfo, fluid);

  std::string sMethod = "Q";
  std::string sNormalPhase;
  const double dNormalDensityKgm3 = nitrogen->CalculateDensityKgm3(273.15, 101325, sMethod, sNormalPhase);
  ASSERT_GT(dNormalDensityKgm3, 1.2);
  const double dExpectedKgs = Kv() / 3600 * std::sqrt(dNormalDensityKgm3 / kTempK) * 0.00514 *
                              std::sqrt((kPress1Pa - kPress2Pa) * kPress2Pa);
  EXPECT_NEAR(dFlowKgs, dExpectedKgs, 1e-9 * dExpectedKgs);
  EXPECT_EQ(sCalcInfo, "QQQQQQ" + sMethod + "Q");
  EXPECT_NEAR(valve->CalculateKvUsingFlow(kTempK, kPress1Pa, kPress2Pa, dFlowKgs, sPhase, sCalcInfo, fluid),
              Kv(), 1e-9 * Kv());
}

TEST_F(EngineFluidTest, WaterPassesWhatTheLiquidEquationGivesWithItsPropertiesAtTheInlet) {
  const auto water = NewFluid("H2O");
  KVNFluid2::Component& fluid = *water;
  const auto valve = DM5();
  std::string sPhase;
  std::string sCalcInfo = "QQQQQQQQ";
  const double dFlowKgs =
      valve->CalculateFlow(kTempK, kPress1Pa, kPress2Pa, kOrificeM, sPhase, sCalcInfo, fluid);

  std::string sDensityMethod = "Q";
  std::string sViscosityMethod = "Q";
  std::string sLiquid;
  const double dDensityKgm3 = water->CalculateDensityKgm3(kTempK, kPress1Pa, sDensityMethod, sLiquid);
  const double dViscosityPas = water->CalculateViscosityPas(kTempK, kPress1Pa, sViscosityMethod, sLiquid);
  ASSERT_GT(dDensityKgm3, 990);
  ASSERT_GT(dViscosityPas, 0.001);
  const double dExpectedKgs =
      Kv() / 3600 * std::sqrt(0.01 * (kPress1Pa - kPress2Pa) * dDensityKgm3) * (1.01 - 10 * dViscosityPas);
  EXPECT_NEAR(dFlowKgs, dExpectedKgs, 1e-9 * dExpectedKgs);
  EXPECT_EQ(sCalcInfo, "QQ" + sViscosityMethod + "Q" + sDensityMethod + "QQQ");
  EXPECT_EQ(sPhase, "l");
  EXPECT_NEAR(valve->CalculateKvUsingFlow(kTempK, kPress1Pa, kPress2Pa, dFlowKgs, sPhase, sCalcInfo, fluid),
              Kv(), 1e-9 * Kv());
}

}  // namespace
}  // namespace KVNControlValve2::testing
