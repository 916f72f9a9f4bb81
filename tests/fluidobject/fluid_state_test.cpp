// A fluid's state: its defaults, its conditions with their conversion to K and bar (a), its key
// and its life.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fluidobject/condition_value.h"
#include "tests/fluidobject/fluid_object_test_environment.h"

namespace Oxal3::testing {
namespace {

class FluidStateTest : public FluidObjectTestEnvironment {};

TEST_F(FluidStateTest, AFreshFluidHoldsItsDefaults) {
  const auto fluid = NewFluid();
  EXPECT_EQ(fluid->sCalcInfo(), "QQQQQQQQ");
  EXPECT_EQ(fluid->Info(), "NNNNNNNN");
  EXPECT_EQ(fluid->sInfoDeltaT(), "TFT");
  EXPECT_EQ(fluid->dDeltaT(), 50);
  EXPECT_EQ(fluid->sTempUnit(), "K");
  EXPECT_EQ(fluid->sPressUnit(), "bar (a)");
  EXPECT_EQ(fluid->sDensityTempUnit(), "");
  EXPECT_EQ(fluid->dTemp(), 0);
  EXPECT_EQ(fluid->dPress(), 0);
  EXPECT_TRUE(fluid->bDisplayDensity());
  EXPECT_EQ(fluid->hFluid(), -1);
  EXPECT_EQ(fluid->sPelorixDir(), "");
  EXPECT_EQ(fluid->sFluid(), "");
  EXPECT_FALSE(fluid->IsFluidLoaded());
  EXPECT_FALSE(fluid->bIsMix());
  EXPECT_EQ(fluid->oKVNFluid2(), nullptr);
  EXPECT_EQ(fluid->sHeatCapacitySI(), "");
  EXPECT_EQ(fluid->dLiquidHeatCapacityv(), -1);
  EXPECT_EQ(fluid->sPelorixLiquidHeatCapacityv(), "#N/A");
  EXPECT_EQ(fluid->sPelorixVersion(), "V6.00");
  EXPECT_EQ(fluid->Version(), factory->sVersion());
  EXPECT_EQ(fluid->Application(), factory);
}

TEST(ConditionValueTest, ChangesOnlyWhenTheValueOrTheExactUnitTextDiffers) {
  ConditionValue condition;
  EXPECT_TRUE(condition.SetValue(20));
  EXPECT_FALSE(condition.SetValue(20));
  EXPECT_TRUE(condition.SetUnit("K"));
  EXPECT_FALSE(condition.SetUnit("K"));
  EXPECT_TRUE(condition.SetUnit("k"));
  EXPECT_EQ(condition.dValue, 20);
  EXPECT_EQ(condition.sUnit, "k");
}

TEST_F(FluidStateTest, ConditionsReachTheEngineInKelvinAndBar) {
  const auto fluid = NewFluidOnDouble();
  fluid->dTemp(20);
  fluid->sTempUnit(
      "\xC2\xB0"
      "C");
  fluid->dPress(2);
  fluidDouble.answers["CalculatePhase"].sPhase = "g";
  EXPECT_EQ(fluid->sPhase(), "g");
  ASSERT_EQ(fluidDouble.calls.size(), 1U);
  EXPECT_DOUBLE_EQ(fluidDouble.calls[0].dTempK, 293.15);
  EXPECT_DOUBLE_EQ(fluidDouble.calls[0].dPress, 2);
  EXPECT_EQ(fluidDouble.calls[0].sMethod, "Qbar");
  EXPECT_DOUBLE_EQ(fluid->dTempK(), 293.15);
  EXPECT_DOUBLE_EQ(fluid->dPressBara(), 2);
  // A new unit text is converted at the next calculation.
  fluid->sTempUnit("K");
  EXPECT_EQ(fluid->dTempK(), 293.15);
  fluid->sPhase();
  EXPECT_EQ(fluid->dTempK(), 20);
}

TEST_F(FluidStateTest, DensityConditionsAreConvertedWhenAPropertyAsksForThem) {
  const auto fluid = NewFluidOnDouble();
  fluid->dDensityTemp(0);
  fluid->sDensityTempUnit(
      "\xC2\xB0"
      "C");
  fluid->dDensityPress(1.01325);
  fluid->sDensityPressUnit("bar (a)");
  fluid->dGasHeatCapacity();
  EXPECT_EQ(fluid->dDensityTempK(), 0);
  fluid->dGasDensity();
  EXPECT_DOUBLE_EQ(fluid->dDensityTempK(), 273.15);
  EXPECT_DOUBLE_EQ(fluid->dDensityPressBara(), 1.01325);
  fluid->dDensityTemp(20);
  fluid->dGasDensity();
  EXPECT_DOUBLE_EQ(fluid->dDensityTempK(), 293.15);
  EXPECT_DOUBLE_EQ(fluidDouble.calls.back().dTempK, 293.15);
}

TEST_F(FluidStateTest, AConditionInAnUnknownUnitIsNeverUsedUnconverted) {
  const auto fluid = NewFluidOnDouble();
  fluid->dTemp(20);
  fluid->sTempUnit("degC");
  EXPECT_EQ(fluid->dGasHeatCapacity(), -1);
  EXPECT_EQ(fluid->sHeatCapacity(), "#N/A");
  EXPECT_EQ(fluid->Info().substr(1, 1), "N");
  EXPECT_NE(fluid->sError().find("degC"), std::string::npos) << fluid->sError();
  EXPECT_TRUE(fluidDouble.calls.empty());
  try {
    fluid->sPhase();
    ADD_FAILURE() << "sPhase did not raise";
  } catch (const automation::RuntimeError& failure) {
    EXPECT_EQ(failure.Description(), fluid->sError());
  }
  EXPECT_TRUE(fluidDouble.calls.empty());
  // Once the unit is known the temperature is converted after all.
  fluid->sTempUnit(
      "\xC2\xB0"
      "C");
  EXPECT_GT(fluid->dGasHeatCapacity(), 0);
  EXPECT_DOUBLE_EQ(fluidDouble.calls.front().dTempK, 343.15);
  EXPECT_EQ(fluid->sError(), "");
}

TEST_F(FluidStateTest, KeysRangesAndTheMixtureFlag) {
  const auto fluid = NewFluidOnDouble();
  fluid->SetID("1");
  fluid->SetID("2");
  EXPECT_EQ(fluid->sID(), "1");
  fluid->sTempRange("20..30");
  EXPECT_EQ(fluid->dTemp(), 25);
  fluid->sPressRange("3");
  EXPECT_EQ(fluid->dPress(), 3);
  // A changed mixture flag makes the next name load again; the same flag changes nothing.
  EXPECT_EQ(fluid->sFluid(), "Double");
  fluid->bIsMix(false);
  EXPECT_EQ(fluid->sFluid(), "Double");
  fluid->bIsMix(true);
  EXPECT_TRUE(fluid->bIsMix());
  EXPECT_NE(fluid->sFluid(), "Double");
  EXPECT_EQ(fluid->sFluid().size(), 8U) << fluid->sFluid();
}

TEST_F(FluidStateTest, CloseFluidReleasesTheEngineFluidAndResetsTheLetters) {
  const auto fluid = NewFluid();
  fluid->sFluid("N2");
  fluid->SetCalcInfo("SSSSSSSS");
  fluid->bDisplayDensity(false);
  ASSERT_NE(fluid->oKVNFluid2(), nullptr);
  EXPECT_EQ(fluid->sName(), "Nitrogen");
  fluid->CloseFluid();
  EXPECT_EQ(fluid->oKVNFluid2(), nullptr);
  EXPECT_EQ(fluid->sCalcInfo(), "QQQQQQQQ");
  EXPECT_EQ(fluid->Info(), "NNNNNNNN");
  EXPECT_TRUE(fluid->bDisplayDensity());
  EXPECT_TRUE(fluid->IsFluidLoaded());
  EXPECT_THROW(fluid->sName(), automation::RuntimeError);
}

TEST_F(FluidStateTest, AFluidWithoutAnEngineRaisesObjectNotSet) {
  Fluid fluid;
  fluid.ClassInitialize(oDebug, std::shared_ptr<KVNFluid2::Application>());
  for (const auto& member : std::vector<std::function<void()>>{
           [&] { fluid.sFluid("N2"); }, [&] { fluid.sPelorixVersion(); }, [&] { fluid.Version(); }}) {
    try {
      member();
      ADD_FAILURE() << "no error raised";
    } catch (const automation::RuntimeError& failure) {
      EXPECT_EQ(failure.Number(), automation::error::kObjectNotSet);
    }
  }
  EXPECT_FALSE(fluid.IsFluidLoaded());
}

}  // namespace
}  // namespace Oxal3::testing
