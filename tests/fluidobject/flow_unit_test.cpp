// Flows between the flow units of the sample standards data and kg/s with the densities of
// nitrogen from the fluid-property engine: the unit's scale, the density of its flow norm, the
// unit object's own conditions for a custom-norm flow, and the texts of what is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/units3/application.h"
#include "fluidobject/unit.h"
#include "tests/fluidobject/fluid_object_test_environment.h"

namespace Oxal3::testing {
namespace {

class FlowUnitTest : public FluidObjectTestEnvironment {
 protected:
  FlowUnitTest() {
    fluid->sFluid("N2");
    fluid->bGasInstrument(true);
    fluid->dTemp(293.15);
    fluid->dPress(1.01325);
    fluid->dDensityTemp(0);
    fluid->sDensityTempUnit("°C");
    fluid->dDensityPress(1);
    fluid->sDensityPressUnit("atm (a)");
  }
  ~FlowUnitTest() override { factory->TerminateUnit(unit); }

  // The flow converted, with the text.
  std::pair<double, std::string> Converted(const std::string& sUnit, double dValue, bool bToBase,
                                           const std::shared_ptr<Fluid>& oFluid) const {
    std::string sText = unit->ConvertFlowUnit(sUnit, dValue, bToBase, oFluid);
    return {dValue, sText};
  }
  double Density(double dTemp, const char* sTempUnit, double dPress, const char* sPressUnit) const {
    double dDensity = -1;
    EXPECT_EQ(fluid->CalcDensity(dTemp, sTempUnit, dPress, sPressUnit, dDensity), "");
    return dDensity;
  }
  // The density conditions of the fluid, as one text.
  std::string DensityConditions() const {
    return std::to_string(fluid->dDensityTemp()) + fluid->sDensityTempUnit() +
           std::to_string(fluid->dDensityPress()) + fluid->sDensityPressUnit();
  }

  std::shared_ptr<Fluid> fluid = NewFluid();
  std::shared_ptr<Unit> unit = factory->NewUnit();
};

TEST_F(FlowUnitTest, KilogramsPerSecondPassUnlessSpelledOtherwise) {
  EXPECT_EQ(Converted("kg/s", 2.5, true, fluid), std::make_pair(2.5, std::string()));
  EXPECT_EQ(Converted("kg/s", 2.5, false, nullptr), std::make_pair(2.5, std::string()));
  EXPECT_EQ(Converted("KG/S", 2.5, true, fluid), std::make_pair(2.5, std::string()));
  // Any other text names the fluid in its texts, so it needs one: mass flows too.
  for (const char* sUnit : {"KG/S", "kg/h"}) {
    const auto [dValue, sText] = Converted(sUnit, 2.5, true, nullptr);
    EXPECT_EQ(dValue, -1) << sUnit;
    EXPECT_NE(sText.find("No fluid was given"), std::string::npos) << sText;
  }
  EXPECT_NEAR(Converted("kg/h", 3600, true, fluid).first, 1, 1e-15);
  EXPECT_NEAR(Converted("g/min", 1, false, fluid).first, 60000, 1e-9);
}

TEST_F(FlowUnitTest, VolumeFlowsTakeTheDensityOfTheirNorm) {
  struct Case {
    const char* sUnit;
    double dRho;
  };
  const Case cases[] = {
      {"ln/min", Density(0, "°C", 1.01325, "bar (a)")},
      {"ls/min", Density(20, "°C", 1.01325, "bar (a)")},
      {"l/min", Density(0, "°C", 1, "atm (a)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sUnit);
    EXPECT_GT(c.dRho, 1.1);
    const auto [dKgs, sText] = Converted(c.sUnit, 60000, true, fluid);
    EXPECT_EQ(sText, "");
    EXPECT_NEAR(dKgs, c.dRho, 1e-12 * c.dRho);
    EXPECT_NEAR(Converted(c.sUnit, c.dRho, false, fluid).first, 60000, 1e-9);
  }
}

TEST_F(FlowUnitTest, AMissingDensityNamesItsNormAndTheSpecifiedRhoStandsIn) {
  fluid->SetCalcInfo("QQQQQQ?Q");
  EXPECT_EQ(Converted("ln/min", 60000, true, fluid),
            std::make_pair(-1.0, std::string("Normal Density needed for fluid 'N2'.")));
  fluid->SetCalcInfo("QQQQQ??Q");
  EXPECT_EQ(Converted("l/min", 60000, true, fluid).second, "Custom Density needed for fluid 'N2'.");
  fluid->SetCalcInfo("QQQQQQQ?");
  EXPECT_EQ(Converted("ls/min", 60000, true, fluid).second, "Standard Density needed for fluid 'N2'.");
  unit->dSpecifiedRho(1.25);
  EXPECT_EQ(Converted("ls/min", 60000, true, fluid), std::make_pair(1.25, std::string()));
  EXPECT_EQ(Converted("ls/min", 1.25, false, fluid), std::make_pair(60000.0, std::string()));
  // A density of exactly 0 (a specified normal density never set) is not replaced.
  const auto fresh = NewFluid();
  fresh->sFluid("N2");
  fresh->SetCalcInfo("QQQQQQSQ");
  EXPECT_EQ(Converted("ln/min", 60000, true, fresh),
            std::make_pair(-1.0, std::string("Normal Density needed for fluid 'N2'.")));
}

TEST_F(FlowUnitTest, WhatIsNoFlowUnitFails) {
  EXPECT_EQ(Converted("bar (a)", 2, true, fluid),
            std::make_pair(-1.0, std::string("Unknown flow unit 'bar (a)' for fluid 'N2'.")));
  const auto [dValue, sText] = Converted("furlong/s", 2, true, fluid);
  EXPECT_EQ(dValue, -1);
  EXPECT_TRUE(sText.starts_with("Could not find FBUnit 'furlong/s")) << sText;
  // A flow beyond the Double range is an overflow, never an infinite flow.
  const auto [dHuge, sOverflow] = Converted("m3/s", 1.5e308, true, fluid);
  EXPECT_EQ(dHuge, -1);
  EXPECT_NE(sOverflow.find("Overflow"), std::string::npos) << sOverflow;
}

TEST_F(FlowUnitTest, AskingTakesACustomFlowsDensityAtTheUnitsConditions) {
  unit->bAsk(true);
  unit->dTemperature(20);
  unit->sTempUnit("°C");
  unit->dPressure(2);
  unit->sPressUnit("bar (a)");
  const std::string sBefore = DensityConditions();
  const double dRho = Density(20, "°C", 2, "bar (a)");
  EXPECT_NEAR(Converted("l/min", 60000, true, fluid).first, dRho, 1e-12 * dRho);
  EXPECT_EQ(DensityConditions(), sBefore);
  EXPECT_EQ(unit->dTemperature(), 20);
  // Normal and standard flows take the fluid's densities as without asking.
  const double dNormal = Converted("ln/min", 60000, true, fluid).first;
  unit->bAsk(false);
  EXPECT_EQ(Converted("ln/min", 60000, true, fluid).first, dNormal);
  EXPECT_EQ(unit->dTemperature(), 20);
  // Without asking, the fluid's own density conditions.
  EXPECT_NEAR(Converted("l/min", 60000, true, fluid).first, Density(0, "°C", 1, "atm (a)"), 1e-12);
  // A density that cannot be had still leaves the fluid's conditions as they were.
  unit->bAsk(true);
  fluid->SetCalcInfo("?QQQQQQQ");
  EXPECT_EQ(Converted("l/min", 60000, true, fluid),
            std::make_pair(-1.0, std::string("Density needed for fluid 'N2'.")));
  EXPECT_EQ(DensityConditions(), sBefore);
}

TEST_F(FlowUnitTest, EveryFlowUnitConvertsToKilogramsPerSecondAndBack) {
  auto catalogue = automation::CreateObject<KVNUnit3::Application>("KVNUnit3.Application");
  ASSERT_EQ(catalogue->ClassInitialize(oDebug), "");
  std::size_t count = 0;
  for (const char* sType : {"Mass Flow", "Normal Volume Flow", "Standard Volume Flow", "Volume Flow"}) {
    std::vector<std::string> asUnits;
    std::vector<std::int32_t> alUnits;
    ASSERT_EQ(catalogue->GetListUnit(sType, asUnits, alUnits), "") << sType;
    for (const std::string& sUnit : asUnits) {
      SCOPED_TRACE(sUnit);
      const auto [dKgs, sText] = Converted(sUnit, 123.456, true, fluid);
      ASSERT_EQ(sText, "");
      EXPECT_GT(dKgs, 0);
      const auto [dBack, sBackText] = Converted(sUnit, dKgs, false, fluid);
      EXPECT_EQ(sBackText, "");
      EXPECT_NEAR(dBack, 123.456, 123.456 * 1e-12);
      ++count;
    }
  }
  EXPECT_GE(count, 30U);
}

}  // namespace
}  // namespace Oxal3::testing
