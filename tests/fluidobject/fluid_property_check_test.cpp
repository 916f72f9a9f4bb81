// Whether a fluid has what a flow-conversion formula type needs, with the message for the user.
#include <gtest/gtest.h>

#include <string>

#include "automation/runtime_error.h"
#include "tests/fluidobject/fluid_object_test_environment.h"

namespace Oxal3::testing {
namespace {

class FluidPropertyCheckTest : public FluidObjectTestEnvironment {
 protected:
  FluidPropertyCheckTest() {
    fluid->sDensityTempUnit("K");
    fluid->dDensityTemp(273.15);
    fluid->sDensityPressUnit("bar (a)");
    fluid->dDensityPress(1);
    fluid->dTemp(293.15);
    fluid->dPress(1);
    fluid->bGasInstrument(true);
  }
  // The answer and the message.
  std::pair<bool, std::string> Check(std::int32_t lFormulaType, double dSpecifiedFactor = 1) const {
    std::string sMsg = "before";
    const bool bOK = fluid->FluidProperties3FOK(lFormulaType, dSpecifiedFactor, sMsg);
    return {bOK, sMsg};
  }

  std::shared_ptr<Fluid> fluid = NewFluidOnDouble();
};

TEST_F(FluidPropertyCheckTest, EachFormulaTypeNamesWhatItMisses) {
  // Every property missing ("?"), the factor 0.
  struct Case {
    std::int32_t lFormulaType;
    const char* sMassFlow;    // the densities not needed
    const char* sVolumeFlow;  // the densities missing too
  };
  const char* kHeat = "The heatcapacity is needed (Double).";
  const char* kHeatD = "The densities and heatcapacity are needed. (Double).";
  const char* kVisc = "The heatcapacity and viscosity are needed (Double).";
  const char* kViscD = "The densities, heatcapacity and viscosity are needed (Double).";
  const char* kCond = "The heatcapacity and thermal conductivity are needed (Double).";
  const char* kCondD = "The densities, heatcapacity and thermal conductivity are needed (Double).";
  const char* kAll = "The heatcapacity, viscosity and thermal conductivity are needed (Double).";
  const char* kAllD = "The densities, heatcapacity, viscosity and thermal conductivity are needed (Double).";
  const char* kFactor = "The specified factor should have a value greater then zero (Double).";
  const char* kFactorD =
      "The densities are needed and the specified factor should have a value greater then zero (Double).";
  const char* kDensities = "The densities are needed (Double).";
  const Case cases[] = {
      {0, kHeat, kHeatD},      {1, kVisc, kViscD},   {2, kCond, kCondD},  {3, kAll, kAllD},
      {4, kAll, kAllD},        {5, kAll, kAllD},     {6, kCond, kCondD},  {7, kHeat, kHeatD},
      {8, kCond, kCondD},      {9, kAll, kAllD},     {10, kAll, kAllD},   {11, kAll, kAllD},
      {12, kFactor, kFactorD}, {13, kAll, kAllD},    {14, kAll, kAllD},   {15, kAll, kAllD},
      {16, "", kDensities},    {17, kAll, kAllD},    {18, kHeat, kHeatD}, {-1, "", kDensities},
      {19, "", kDensities},    {25, "", kDensities},
  };
  fluid->SetCalcInfo("????????");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lFormulaType);
    fluid->sFlowUnit("kg/h");
    EXPECT_EQ(Check(c.lFormulaType, 0),
              std::make_pair(std::string(c.sMassFlow).empty(), std::string(c.sMassFlow)));
    fluid->sFlowUnit("ln/min");
    EXPECT_EQ(Check(c.lFormulaType, 0), std::make_pair(false, std::string(c.sVolumeFlow)));
  }
}

TEST_F(FluidPropertyCheckTest, AMassFlowLooksOnlyAtWhatTheTypeNeeds) {
  fluid->sFlowUnit("kg/h");
  fluidDouble.answers["CalculateHeatCapJkgK"] = {1040, "F", "g", std::nullopt};
  EXPECT_EQ(Check(0), std::make_pair(true, std::string()));
  std::vector<std::string> asAsked;
  for (const std::string& sMember : fluidDouble.Members()) {
    if (sMember != "CalculatePhase") asAsked.push_back(sMember);
  }
  EXPECT_EQ(asAsked, std::vector<std::string>{"CalculateHeatCapJkgK"});
  EXPECT_EQ(fluid->sHeatCapacity(), "0.2486");
  fluidDouble.answers["CalculateHeatCapJkgK"] = {-3, "F", "g", std::nullopt};
  EXPECT_EQ(Check(0), std::make_pair(false, std::string("The heatcapacity is needed (Double).")));
  EXPECT_EQ(Check(12, 0.5), std::make_pair(true, std::string()));
}

TEST_F(FluidPropertyCheckTest, AVolumeFlowNeedsTheDensitiesItsInstrumentUses) {
  fluid->sFlowUnit("l/min");
  EXPECT_EQ(Check(25), std::make_pair(true, std::string()));
  EXPECT_EQ(fluid->Info(), "FFFFFFFF");
  // A gas needs all four; a liquid only the actual and the custom density.
  fluid->SetCalcInfo("QQQQQQ?Q");
  EXPECT_EQ(Check(16), std::make_pair(false, std::string("The densities are needed (Double).")));
  fluid->bGasInstrument(false);
  fluid->SetCalcInfo("QQQQQQ??");
  EXPECT_EQ(Check(16), std::make_pair(true, std::string()));
  fluid->SetCalcInfo("QQ?QQQ??");
  EXPECT_EQ(Check(1),
            std::make_pair(false, std::string("The heatcapacity and viscosity are needed (Double).")));
  fluid->SetCalcInfo("QQQQQ?QQ");
  EXPECT_EQ(Check(16), std::make_pair(false, std::string("The densities are needed (Double).")));
}

TEST_F(FluidPropertyCheckTest, TheEnginesOwnMessageSaysWhyAPropertyIsMissing) {
  fluid->sFlowUnit("kg/h");
  fluidDouble.answers["CalculateHeatCapJkgK"].failure = automation::RuntimeError(
      automation::error::kUserErrorBase | 611, "KVNFluid2", "Temperature is too high.");
  EXPECT_EQ(Check(0), std::make_pair(false, std::string("Temperature is too high.")));
  // A failure that is no message of the engine's says nothing to the user.
  fluidDouble.answers["CalculateHeatCapJkgK"].failure =
      automation::RuntimeError(automation::error::kTypeMismatch, "KVNFluid2");
  EXPECT_EQ(Check(0), std::make_pair(false, std::string("The heatcapacity is needed (Double).")));
}

TEST_F(FluidPropertyCheckTest, AFlowUnitTheCatalogueDoesNotKnowFails) {
  fluid->sFlowUnit("furlong/h");
  const auto [bOK, sMsg] = Check(16);
  EXPECT_FALSE(bOK);
  EXPECT_TRUE(sMsg.starts_with("Could not find FBUnit 'furlong/h")) << sMsg;
  EXPECT_TRUE(sMsg.ends_with(" (Double).")) << sMsg;
  EXPECT_TRUE(fluidDouble.calls.empty());
}

}  // namespace
}  // namespace Oxal3::testing
