// The method and status letters: the status letters of a fluidset in their older forms, and the
// values a user specifies for the density, heat capacity, viscosity and thermal conductivity.
#include <gtest/gtest.h>

#include "fluidobject/status_letters.h"
#include "tests/fluidobject/fluid_object_test_environment.h"

namespace Oxal3::testing {
namespace {

TEST(StatusLettersTest, AFluidsetsLettersBecomeEightStatusAndMethodLetters) {
  struct Case {
    const char* sInfo;
    SpecifiedValues values;
    const char* sStatus;
    const char* sMethod;
    bool bSpecifiedFactorUsed;
  };
  const Case cases[] = {
      {"CFFFF", {}, "QFFFQQQQ", "QQQQQQQQ", false},
      {"FFFFFFFF", {}, "FFFFFFFF", "QQQQQQQQ", false},
      {"SSNNSSNN", {}, "SSNNSSNN", "SSQQSSQQ", false},
      {"SSNNSSNNS", {}, "SSNNSSNN", "SSQQSSQQ", true},
      {"SSNNSSNNF", {}, "SSNNSSNN", "SSQQSSQQ", false},
      {"SS", {}, "SSQQQQQQ", "SSQQQQQQ", false},
      // The older forms: the custom density follows the density; "C" becomes "S", or "F" when a
      // letter is "F"; a value of -1 makes its letter "N".
      {"CCCCS", {}, "SSSSQSQQ", "SSSSQSQQ", true},
      {"CCFC", {}, "FFFFQFQQ", "QQQQQQQQ", false},
      {"CCCC", {1.2, 1.2, 1.0, -1, 0.02}, "SSNSQSQQ", "SSQSQSQQ", false},
      {"FSSS", {-1, -1, -1, -1, -1}, "FNNNQFQQ", "QQQQQQQQ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sInfo);
    const FluidsetLetters letters = FromFluidsetInfo(c.sInfo, c.values);
    EXPECT_EQ(letters.sInfo, c.sStatus);
    EXPECT_EQ(letters.sCalcInfo, c.sMethod);
    EXPECT_EQ(letters.bSpecifiedFactorUsed, c.bSpecifiedFactorUsed);
  }
}

class FluidLettersTest : public FluidObjectTestEnvironment {
 protected:
  std::shared_ptr<Fluid> fluid = NewFluidOnDouble();
};

TEST_F(FluidLettersTest, InfoLetChecksTheLettersAgainstTheSpecifiedValues) {
  fluid->dViscosity(0);
  fluid->bSpeficifiedFactorUsed(true);
  fluid->Info("CCCC");
  EXPECT_EQ(fluid->Info(), "SSNSQSQQ");
  EXPECT_EQ(fluid->sCalcInfo(), "SSQSQSQQ");
  EXPECT_FALSE(fluid->bSpeficifiedFactorUsed());
  fluid->Info("SSNNSSNNS");
  EXPECT_TRUE(fluid->bSpeficifiedFactorUsed());
  fluid->SetCalcInfo("SS");
  EXPECT_EQ(fluid->sCalcInfo(), "SS");
  EXPECT_EQ(fluid->Info(), "NNNNNNNN");
}

TEST_F(FluidLettersTest, ASpecifiedValueSetsItsMethodLetterAndANonPositiveOneIsNotAvailable) {
  fluid->dHeatCapacity(1.04);
  EXPECT_EQ(fluid->sCalcInfo(), "QSQQQQQQ");
  EXPECT_EQ(fluid->sHeatCapacity(), "1.040");
  EXPECT_DOUBLE_EQ(fluid->dOxal2HeatCapacitySI(), 1040);
  EXPECT_DOUBLE_EQ(fluid->dHeatCapacitySI(), 1040);
  fluid->dHeatCapacity(0);
  EXPECT_EQ(fluid->sCalcInfo(), "QSQQQQQQ");
  EXPECT_EQ(fluid->Info().substr(1, 1), "N");
  EXPECT_EQ(fluid->sHeatCapacity(), "#N/A");
  EXPECT_EQ(fluid->dOxal2HeatCapacitySI(), -1);
  EXPECT_EQ(fluid->dHeatCapacitySI(), -1);
  EXPECT_EQ(fluid->dGasHeatCapacity(), -1);
  fluid->dThermalCond(0.026);
  EXPECT_EQ(fluid->dThermalCond(), 0.026);
  EXPECT_EQ(fluid->sThermalCond(), "0.02600");
  fluid->dViscosity(-5);
  EXPECT_EQ(fluid->dViscosity(), -1);
  EXPECT_EQ(fluid->sViscosity(), "#N/A");
}

TEST_F(FluidLettersTest, AHeatCapacityInJoulesIsKeptInTheFluidsetsUnit) {
  fluid->bGasInstrument(true);
  fluid->dHeatCapacitySI(1040);
  EXPECT_EQ(fluid->sCalcInfo().substr(1, 1), "S");
  EXPECT_NEAR(fluid->dGasHeatCapacity(), 0.248567, 5e-7);
  EXPECT_NEAR(fluid->dOxal2HeatCapacitySI(), 1040, 1e-9);
  fluid->bGasInstrument(false);
  fluid->dHeatCapacitySI(2000);
  EXPECT_DOUBLE_EQ(fluid->dLiquidHeatCapacity(), 2);
}

}  // namespace
}  // namespace Oxal3::testing
