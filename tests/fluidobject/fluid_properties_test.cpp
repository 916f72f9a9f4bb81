// Properties by their method letters: specified values, none, the engine's at the property's
// conditions with the heat capacities scaled to the fluidset's units, and the engine's failures.
#include <gtest/gtest.h>

#include <functional>

#include "automation/regional_settings.h"
#include "tests/fluidobject/fluid_object_test_environment.h"

namespace Oxal3::testing {
namespace {

class FluidPropertiesTest : public FluidObjectTestEnvironment {
 protected:
  FluidPropertiesTest() {
    fluidDouble.debug = oDebug.get();
    fluid->sDensityTempUnit("K");
    fluid->sDensityPressUnit("bar (a)");
  }

  std::shared_ptr<Fluid> fluid = NewFluidOnDouble();
};

TEST_F(FluidPropertiesTest, EachGetterAsksTheEngineMemberOfItsProperty) {
  fluid->dTemp(300);
  fluid->dPress(2);
  fluid->dDensityTemp(280);
  fluid->sDensityTempUnit("K");
  fluid->dDensityPress(3);
  fluid->sDensityPressUnit("bar (a)");
  fluid->sInfoDeltaT("FFF");
  struct Case {
    const char* sGetter;
    std::function<void(Fluid&)> get;
    const char* sMember;
    const char* sPhase;
    double dTempK;
    double dPress;
  };
  const Case cases[] = {
      {"dMolMass", [](Fluid& f) { f.dMolMass(); }, "CalculateMolMassKgMol", "", 0, 0},
      {"dPvapour", [](Fluid& f) { f.dPvapour(); }, "CalculateVaporPressPa", "", 300, 0},
      {"sPvapour", [](Fluid& f) { f.sPvapour(); }, "CalculateVaporPressPa", "", 300, 0},
      {"dTvapour", [](Fluid& f) { f.dTvapour(); }, "CalculateVaporTempK", "", 0, 2},
      {"dHvap", [](Fluid& f) { f.dHvap(); }, "CalculateVaporEnthalpyJkg", "", 300, 2},
      {"dGasDensity", [](Fluid& f) { f.dGasDensity(); }, "CalculateDensityKgm3", "g", 280, 3},
      {"dLiquidDensity", [](Fluid& f) { f.dLiquidDensity(); }, "CalculateDensityKgm3", "l", 280, 3},
      {"sPelorixGasDensity", [](Fluid& f) { f.sPelorixGasDensity(); }, "CalculateDensityKgm3", "g", 280, 3},
      {"sLiquidDensity", [](Fluid& f) { f.sLiquidDensity(); }, "CalculateDensityKgm3", "l", 280, 3},
      {"dGasHeatCapacity", [](Fluid& f) { f.dGasHeatCapacity(); }, "CalculateHeatCapJkgK", "g", 300, 2},
      {"dLiquidHeatCapacity", [](Fluid& f) { f.dLiquidHeatCapacity(); }, "CalculateHeatCapJkgK", "l", 300, 2},
      {"sGasHeatCapacity", [](Fluid& f) { f.sGasHeatCapacity(); }, "CalculateHeatCapJkgK", "g", 300, 2},
      {"sLiquidHeatcapacity", [](Fluid& f) { f.sLiquidHeatcapacity(); }, "CalculateHeatCapJkgK", "l", 300, 2},
      {"dGasHeatCapacityv", [](Fluid& f) { f.dGasHeatCapacityv(); }, "CalculateHeatCapVolumeJkgK", "g", 300,
       2},
      {"sPelorixGasHeatCapacityv", [](Fluid& f) { f.sPelorixGasHeatCapacityv(); },
       "CalculateHeatCapVolumeJkgK", "g", 300, 2},
      {"sPelorixHeatCapacitySI", [](Fluid& f) { f.sPelorixHeatCapacitySI(); }, "CalculateHeatCapJkgK", "g",
       300, 2},
      {"dHeatCapacitySI", [](Fluid& f) { f.dHeatCapacitySI(); }, "CalculateHeatCapJkgK", "l", 300, 2},
      {"dGasViscosity", [](Fluid& f) { f.dGasViscosity(); }, "CalculateViscosityPas", "g", 300, 2},
      {"dLiquidViscosity", [](Fluid& f) { f.dLiquidViscosity(); }, "CalculateViscosityPas", "l", 300, 2},
      {"sGasViscosity", [](Fluid& f) { f.sGasViscosity(); }, "CalculateViscosityPas", "g", 300, 2},
      {"sLiquidViscosity", [](Fluid& f) { f.sLiquidViscosity(); }, "CalculateViscosityPas", "l", 300, 2},
      {"dGasViscosityk", [](Fluid& f) { f.dGasViscosityk(); }, "CalculateViscosityKinematicm2s", "g", 300, 2},
      {"dLiquidViscosityk", [](Fluid& f) { f.dLiquidViscosityk(); }, "CalculateViscosityKinematicm2s", "l",
       300, 2},
      {"sPelorixGasViscosityk", [](Fluid& f) { f.sPelorixGasViscosityk(); }, "CalculateViscosityKinematicm2s",
       "g", 300, 2},
      {"sPelorixLiquidViscosityk", [](Fluid& f) { f.sPelorixLiquidViscosityk(); },
       "CalculateViscosityKinematicm2s", "l", 300, 2},
      {"dGasThermalCond", [](Fluid& f) { f.dGasThermalCond(); }, "CalculateThermCondWmK", "g", 300, 2},
      {"dLiquidThermalCond", [](Fluid& f) { f.dLiquidThermalCond(); }, "CalculateThermCondWmK", "l", 300, 2},
      {"sGasThermalCond", [](Fluid& f) { f.sGasThermalCond(); }, "CalculateThermCondWmK", "g", 300, 2},
      {"sLiquidThermalCond", [](Fluid& f) { f.sLiquidThermalCond(); }, "CalculateThermCondWmK", "l", 300, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sGetter);
    fluidDouble.calls.clear();
    c.get(*fluid);
    ASSERT_FALSE(fluidDouble.calls.empty());
    const EngineCall& call = fluidDouble.calls.front();
    EXPECT_EQ(call.sMember, c.sMember);
    EXPECT_EQ(call.sMethod, "Qbar");
    EXPECT_EQ(call.sPhase, c.sPhase);
    EXPECT_DOUBLE_EQ(call.dTempK, c.dTempK);
    EXPECT_DOUBLE_EQ(call.dPress, c.dPress);
  }
}

TEST_F(FluidPropertiesTest, HeatCapacitiesComeInTheUnitsOfTheFluidset) {
  fluidDouble.answers["CalculateHeatCapJkgK"] = {1040, "F", "g", std::nullopt};
  EXPECT_NEAR(fluid->dGasHeatCapacity(), 0.248567, 5e-7);
  EXPECT_EQ(fluid->sHeatCapacity(), "0.2486");
  EXPECT_EQ(fluid->Info().substr(1, 1), "F");
  EXPECT_DOUBLE_EQ(fluid->dLiquidHeatCapacity(), 1.04);
  EXPECT_DOUBLE_EQ(fluid->dHeatCapacitySI(), 1040);
  fluid->bGasInstrument(true);
  EXPECT_DOUBLE_EQ(fluid->dHeatCapacitySI(), 1040);
  EXPECT_EQ(fluid->sPelorixHeatCapacitySI(), "1040");
  fluidDouble.answers["CalculateHeatCapVolumeJkgK"] = {1040, "F", "g", std::nullopt};
  EXPECT_NEAR(fluid->dGasHeatCapacityv(), 0.248567, 5e-7);
  // The vapour enthalpy is in kJ/kg for gases too.
  fluidDouble.answers["CalculateVaporEnthalpyJkg"] = {2257000, "F", "g", std::nullopt};
  EXPECT_DOUBLE_EQ(fluid->dHvap(), 2257);
}

TEST_F(FluidPropertiesTest, TheVapourEnthalpyTextHasAtMostOneDecimal) {
  automation::RegionalSettings::OverrideUser(automation::NumberSeparators{",", "."});
  struct Case {
    double dJkg;
    const char* sText;
  };
  for (const Case& c : {Case{2257000, "2257,"}, Case{2257260, "2257,3"}, Case{500, ",5"}, Case{-1, "#N/A"}}) {
    fluidDouble.answers["CalculateVaporEnthalpyJkg"] = {c.dJkg, "F", "g", std::nullopt};
    EXPECT_EQ(fluid->sHvap(), c.sText) << c.dJkg;
  }
  automation::RegionalSettings::OverrideUser(std::nullopt);
}

TEST_F(FluidPropertiesTest, TheTemperatureOffsetAppliesToTheFlaggedProperties) {
  fluid->dTemp(300);
  fluid->dGasHeatCapacity();
  fluid->dGasViscosity();
  fluid->dGasThermalCond();
  fluid->sPelorixHeatCapacitySI();
  const std::vector<std::string> asProperty{"CalculateHeatCapJkgK", "CalculateViscosityPas",
                                            "CalculateThermCondWmK", "CalculateHeatCapJkgK"};
  const std::vector<double> adTempK{350, 300, 350, 350};
  std::vector<std::string> asAsked;
  std::vector<double> adAsked;
  for (const EngineCall& call : fluidDouble.calls) {
    if (call.sMember == "CalculatePhase") continue;
    asAsked.push_back(call.sMember);
    adAsked.push_back(call.dTempK);
  }
  EXPECT_EQ(asAsked, asProperty);
  EXPECT_EQ(adAsked, adTempK);
}

TEST_F(FluidPropertiesTest, SpecifiedAndUnavailableMethodsNeverAskTheEngine) {
  fluid->SetCalcInfo("SQQQQQQQ");
  EXPECT_EQ(fluid->dGasDensity(), 0);
  EXPECT_EQ(fluid->Info(), "SNNNNNNN");
  fluid->dDensity(1.25);
  EXPECT_EQ(fluid->dLiquidDensity(), 1.25);
  EXPECT_EQ(fluid->sPelorixGasDensity(), "1.250");
  fluid->SetCalcInfo("?QQQQQQQ");
  EXPECT_EQ(fluid->dGasDensity(), -1);
  EXPECT_EQ(fluid->sPelorixGasDensity(), "#N/A");
  EXPECT_EQ(fluid->Info().substr(0, 1), "N");
  EXPECT_EQ(fluid->sError(), "");
  for (const EngineCall& call : fluidDouble.calls) EXPECT_NE(call.sMember, "CalculateDensityKgm3");
  // "C" stands for a specified value.
  fluid->dViscosity(1.8e-5);
  fluid->SetCalcInfo("QQCQQQQQ");
  EXPECT_DOUBLE_EQ(fluid->dGasViscosity(), 1.8e-5);
  EXPECT_EQ(fluid->Info().substr(2, 1), "S");
}

TEST_F(FluidPropertiesTest, AnEngineFailureGivesNotAvailableAndClearsTheHeldError) {
  fluidDouble.answers["CalculateDensityKgm3"].failure = automation::RuntimeError(
      automation::error::kUserErrorBase | 612, "CompFluid.CalculateDensityKgm3", "No density.");
  fluidDouble.lastError = 7;
  EXPECT_EQ(fluid->dGasDensity(), -1);
  EXPECT_EQ(fluid->sPelorixGasDensity(), "#N/A");
  EXPECT_EQ(fluid->Info().substr(0, 1), "N");
  EXPECT_NE(fluid->sError().find("No density."), std::string::npos) << fluid->sError();
  EXPECT_EQ(oDebug->GetErrorNumber(), 0);
  EXPECT_EQ(fluid->lError(), 7);
  // A negative value is no value either; the next success clears the error text.
  fluidDouble.answers["CalculateDensityKgm3"] = {-3, "F", "g", std::nullopt};
  EXPECT_EQ(fluid->dGasDensity(), -1);
  EXPECT_EQ(fluid->sError(), "");
  fluidDouble.answers["CalculateDensityKgm3"] = {1.25, "D", "g", std::nullopt};
  EXPECT_EQ(fluid->dGasDensity(), 1.25);
  EXPECT_EQ(fluid->Info().substr(0, 1), "D");
}

TEST_F(FluidPropertiesTest, WithoutALoadedFluidEveryEnginePathFails) {
  fluid->CloseFluid();
  EXPECT_EQ(fluid->dGasViscosity(), -1);
  EXPECT_EQ(fluid->sViscosity(), "#N/A");
  EXPECT_NE(fluid->sError(), "");
  std::string sMethod = "F";
  double dVaporPressPa = 5;
  EXPECT_NE(fluid->CalculateVaporPress(300, sMethod, dVaporPressPa), "");
  EXPECT_EQ(dVaporPressPa, 5);
}

TEST_F(FluidPropertiesTest, TheVapourPressureIsAskedWithTheMethodAsGiven) {
  fluidDouble.answers["CalculateVaporPressPa"] = {3169, "A", "", std::nullopt};
  std::string sMethod = "Q";
  double dVaporPressPa = 0;
  EXPECT_EQ(fluid->CalculateVaporPress(298.15, sMethod, dVaporPressPa), "");
  EXPECT_EQ(dVaporPressPa, 3169);
  EXPECT_EQ(sMethod, "A");
  EXPECT_EQ(fluidDouble.calls.back().sMethod, "Q");
  EXPECT_EQ(fluidDouble.calls.back().dTempK, 298.15);
}

}  // namespace
}  // namespace Oxal3::testing
