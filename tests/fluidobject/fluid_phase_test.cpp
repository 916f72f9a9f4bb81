// The phase found per property against the phase of the fluidset, the phase of the fluid against
// a specified one, and the colours of the status letters.
#include <gtest/gtest.h>

#include "tests/fluidobject/fluid_object_test_environment.h"

namespace Oxal3::testing {
namespace {

class FluidPhaseTest : public FluidObjectTestEnvironment {
 protected:
  struct Position {
    std::string sPhase;
    std::string sToolTip;
    std::int32_t rgbPhase = 0;
  };
  Position At(int iPosition) {
    std::vector<std::string> asPhase;
    std::vector<std::string> asToolTip;
    std::vector<std::int32_t> argbPhase;
    fluid->SetPhasePerProperty(asPhase, asToolTip, argbPhase);
    EXPECT_EQ(asPhase.size(), 8U);
    return {asPhase[iPosition - 1], asToolTip[iPosition - 1], argbPhase[iPosition - 1]};
  }

  std::shared_ptr<Fluid> fluid = NewFluidOnDouble();
};

TEST_F(FluidPhaseTest, EachPositionShowsThePhaseFoundAgainstTheFluidset) {
  struct Case {
    bool bGasInstrument;
    const char* sEnginePhase;
    const char* sPhase;
    const char* sToolTip;
    std::int32_t rgbPhase;
  };
  const Case cases[] = {
      {true, "sg", "sg", "Super critical gas phase.", 49152},
      {true, "g", "g", "Gas phase.", 49152},
      {false, "sl", "sl", "Super critical liquid phase.", 49152},
      {false, "g", "l", "Fluidset phase (liquid) does not match phase at property conditions (gas).", 255},
      {true, "l", "g", "Fluidset phase (gas) does not match phase at property conditions (liquid).", 255},
      {true, "Mixed", "mix", "Mixed phase.", 255},
      {true, "#N/A", "NA", "Phase is not available.", 255},
      {true, "mix", "NA", "Phase is not available.", 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sEnginePhase);
    fluid->bGasInstrument(c.bGasInstrument);
    fluidDouble.answers["CalculatePhase"].sPhase = c.sEnginePhase;
    fluid->dGasViscosity();
    const Position position = At(3);
    EXPECT_EQ(position.sPhase, c.sPhase);
    EXPECT_EQ(position.sToolTip, c.sToolTip);
    EXPECT_EQ(position.rgbPhase, c.rgbPhase);
    EXPECT_EQ(fluidDouble.calls.back().sMethod, "Fbar");
  }
}

TEST_F(FluidPhaseTest, SpecifiedAndApproximatedValuesTakeTheFluidsetsPhase) {
  fluid->bGasInstrument(true);
  fluid->SetCalcInfo("SQQQQQQQ");
  fluid->dGasDensity();
  fluidDouble.answers["CalculateViscosityPas"] = {1.8e-5, "A", "l", std::nullopt};
  fluid->dGasViscosity();
  for (const EngineCall& call : fluidDouble.calls) EXPECT_NE(call.sMember, "CalculatePhase");
  EXPECT_EQ(At(1).sPhase, "g");
  EXPECT_EQ(At(3).sToolTip, "Gas phase.");
  EXPECT_EQ(At(2).sPhase, "");
  EXPECT_EQ(At(2).rgbPhase, 255);
}

TEST_F(FluidPhaseTest, AFailedPhaseIsNotAvailableWithItsReason) {
  fluid->bGasInstrument(true);
  fluidDouble.lastError = 3;
  fluidDouble.answers["CalculatePhase"].failure = automation::RuntimeError(
      automation::error::kUserErrorBase | 612, "CompFluid.CalculatePhase", "No phase here.");
  fluidDouble.debug = oDebug.get();
  EXPECT_GT(fluid->dGasHeatCapacity(), 0);
  const Position position = At(2);
  EXPECT_EQ(position.sPhase, "NA");
  EXPECT_EQ(position.sToolTip.rfind("Phase is not available: ", 0), 0U);
  EXPECT_NE(position.sToolTip.find("No phase here."), std::string::npos) << position.sToolTip;
  EXPECT_EQ(position.rgbPhase, 255);
  EXPECT_EQ(fluid->lError(), 3);
  EXPECT_EQ(oDebug->GetErrorNumber(), 0);
}

TEST_F(FluidPhaseTest, ALiquidFluidsetHasNoNormalOrStandardDensityPhase) {
  fluid->bGasInstrument(false);
  std::vector<std::string> asPhase(3, "old");
  std::vector<std::string> asToolTip;
  std::vector<std::int32_t> argbPhase;
  fluid->sDensityTempUnit("K");
  fluid->sDensityPressUnit("bar (a)");
  fluid->dLiquidDensity();
  fluid->SetPhasePerProperty(asPhase, asToolTip, argbPhase);
  ASSERT_EQ(asPhase.size(), 8U);
  EXPECT_EQ(asPhase[0], "l");
  EXPECT_EQ(argbPhase[0], 255);
  for (int i : {6, 7}) {
    EXPECT_EQ(asPhase[i], "");
    EXPECT_EQ(asToolTip[i], "");
    EXPECT_EQ(argbPhase[i], 0);
  }
}

TEST_F(FluidPhaseTest, ThePhaseAgainstASpecifiedOne) {
  struct Case {
    const char* sPhase;
    bool bIsGas;
    const char* sInfo;
    std::int32_t rgbColor;
  };
  const Case cases[] = {
      {"g", false, "The fluid is in gas phase.", 255},
      {"g", true, "The fluid is in gas phase.", 32768},
      {"l", false, "The fluid is in liquid phase.", 32768},
      {"l", true, "The fluid is in liquid phase.", 255},
      {"sl", true, "The fluid is in supercritical (liquid) phase.", 255},
      {"sg", true, "The fluid is in supercritical (gas) phase.", 32768},
      {"NA", true, "Phase of fluid not available.\r\nGas phase is specified.", 255},
      {"Mixed", false, "Phase of fluid not available.\r\nLiquid phase is specified.", 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sPhase);
    std::string sInfo;
    std::int32_t rgbColor = 0;
    fluid->SetPhase(sInfo, rgbColor, c.bIsGas, c.sPhase);
    EXPECT_EQ(sInfo, c.sInfo);
    EXPECT_EQ(rgbColor, c.rgbColor);
  }
  // Without a phase, the fluid's own at the actual conditions.
  fluidDouble.answers["CalculatePhase"].sPhase = "l";
  std::string sInfo;
  std::int32_t rgbColor = 0;
  fluid->SetPhase(sInfo, rgbColor, true);
  EXPECT_EQ(sInfo, "The fluid is in liquid phase.");
  EXPECT_EQ(rgbColor, 255);
  EXPECT_EQ(fluidDouble.calls.back().sMethod, "Qbar");
}

TEST_F(FluidPhaseTest, StatusLettersHaveTheirColours) {
  fluid->Info("FSCDANQS");
  EXPECT_EQ(fluid->rgbDensity(), 65280);
  EXPECT_EQ(fluid->rgbHeatCapacity(), 16777215);
  EXPECT_EQ(fluid->rgbViscosity(), 16776960);
  EXPECT_EQ(fluid->rgbThermalCond(), 255);
  EXPECT_EQ(fluid->rgbDensityActual(), 255);
  EXPECT_EQ(fluid->rgbDensityCustom(), 255);
  EXPECT_EQ(fluid->rgbDensityNormal(), 255);
  EXPECT_EQ(fluid->rgbDensityStandard(), 16777215);
}

TEST_F(FluidPhaseTest, ThePhaseOfARealFluid) {
  const auto nitrogen = NewFluid();
  nitrogen->sFluid("N2");
  nitrogen->dTemp(20);
  nitrogen->sTempUnit(
      "\xC2\xB0"
      "C");
  nitrogen->dPress(1);
  // Above its critical temperature.
  EXPECT_EQ(nitrogen->sPhase(), "sg");
  nitrogen->bGasInstrument(true);
  EXPECT_GT(nitrogen->dGasHeatCapacity(), 0);
  EXPECT_EQ(nitrogen->Info().substr(1, 1), "F");
}

}  // namespace
}  // namespace Oxal3::testing
