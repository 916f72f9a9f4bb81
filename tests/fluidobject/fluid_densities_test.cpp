// The densities of positions 5 to 8: specified, calculated at their conditions, derived from one
// another (ideal gas or the same liquid density), and the free density calculations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/fluidobject/fluid_object_test_environment.h"

namespace Oxal3::testing {
namespace {

class FluidDensitiesTest : public FluidObjectTestEnvironment {
 protected:
  FluidDensitiesTest() { fluidDouble.debug = oDebug.get(); }

  // Actual conditions 293.15 K and 2.0265 bar (a), density conditions 15 °C and 1.01325 bar (a).
  void SetConditions() const {
    fluid->dTemp(293.15);
    fluid->dPress(2.0265);
    fluid->dDensityTemp(15);
    fluid->sDensityTempUnit("°C");
    fluid->dDensityPress(1.01325);
    fluid->sDensityPressUnit("bar (a)");
  }
  // The densities of positions 5 to 8.
  std::vector<double> Densities() const {
    return {fluid->dDensityActual(), fluid->dDensityCustom(), fluid->dDensityNormal(),
            fluid->dDensityStandard()};
  }
  std::size_t EngineDensityCalls() const {
    std::size_t count = 0;
    for (const EngineCall& call : fluidDouble.calls) count += call.sMember == "CalculateDensityKgm3" ? 1 : 0;
    return count;
  }

  std::shared_ptr<Fluid> fluid = NewFluidOnDouble();
};

TEST_F(FluidDensitiesTest, CalcDensityConvertsOnlyUnitsOtherThanKelvinAndBar) {
  fluidDouble.answers["CalculateDensityKgm3"] = {2.3, "F", "g", std::nullopt};
  struct Case {
    double dTemp;
    const char* sTempUnit;
    double dPress;
    const char* sPressUnit;
    double dAskedK;
    double dAskedBar;
  };
  const Case cases[] = {
      {20, "°C", 2, "bar(a)", 293.15, 2},
      {293.15, "K", 2, "bar (a)", 293.15, 2},
      {293.15, "K", 101325, "Pa (a)", 293.15, 1.01325},
      {0, "°C", 1, "bar (g)", 273.15, 2.01325},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sTempUnit) + " " + c.sPressUnit);
    fluidDouble.calls.clear();
    double dDensity = 0;
    EXPECT_EQ(fluid->CalcDensity(c.dTemp, c.sTempUnit, c.dPress, c.sPressUnit, dDensity), "");
    EXPECT_EQ(dDensity, 2.3);
    ASSERT_EQ(fluidDouble.calls.size(), 1U);
    EXPECT_NEAR(fluidDouble.calls[0].dTempK, c.dAskedK, 1e-12);
    EXPECT_NEAR(fluidDouble.calls[0].dPress, c.dAskedBar, 1e-12);
    EXPECT_EQ(fluidDouble.calls[0].sMethod, "Qbar");
    EXPECT_EQ(fluidDouble.calls[0].sPhase, "l");
  }
}

TEST_F(FluidDensitiesTest, CalcDensityFailsWithTheTextOfWhatFailedAndMinusOne) {
  double dDensity = 5;
  const std::string sText = fluid->CalcDensity(20, "furlong", 101325, "Pa (a)", dDensity);
  EXPECT_TRUE(sText.starts_with("Could not find FBUnit 'furlong")) << sText;
  EXPECT_EQ(dDensity, -1);
  EXPECT_EQ(EngineDensityCalls(), 0U);
  // The pressure's text wins over the temperature's.
  dDensity = 5;
  EXPECT_TRUE(
      fluid->CalcDensity(20, "furlong", 1, "yard", dDensity).starts_with("Could not find FBUnit 'yard"));
  // The engine's failure, and a density not above 0.
  fluidDouble.answers["CalculateDensityKgm3"].failure =
      automation::RuntimeError(automation::error::kUserErrorBase | 612, "CompFluid", "No density.");
  dDensity = 5;
  const std::string sEngineText = fluid->CalcDensity(300, "K", 1, "bar (a)", dDensity);
  EXPECT_NE(sEngineText.find("No density."), std::string::npos) << sEngineText;
  EXPECT_EQ(dDensity, -1);
  EXPECT_EQ(oDebug->GetErrorNumber(), 0);
  fluidDouble.answers["CalculateDensityKgm3"] = {0, "F", "g", std::nullopt};
  dDensity = 5;
  EXPECT_EQ(fluid->CalcDensity(300, "K", 1, "bar (a)", dDensity), "");
  EXPECT_EQ(dDensity, -1);
}

TEST_F(FluidDensitiesTest, CalculateDensityAsksTheEngineOnlyForQAndF) {
  fluidDouble.answers["CalculateDensityKgm3"] = {1.2, "S", "g", std::nullopt};
  struct Case {
    const char* sMethod;
    double dDensity;
    const char* sMethodAfter;
    double dDensityAfter;
    std::size_t engineCalls;
  };
  const Case cases[] = {
      {"S", 1.5, "S", 1.5, 0}, {"S", 0, "N", -1, 0},  {"A", 2, "A", 2, 0},
      {"Q", 0, "F", 1.2, 1},   {"F", 9, "F", 1.2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sMethod);
    fluidDouble.calls.clear();
    std::string sMethod = c.sMethod;
    double dDensity = c.dDensity;
    EXPECT_EQ(fluid->CalculateDensity(293.15, 101325, sMethod, dDensity), "");
    EXPECT_EQ(sMethod, c.sMethodAfter);
    EXPECT_EQ(dDensity, c.dDensityAfter);
    ASSERT_EQ(EngineDensityCalls(), c.engineCalls);
    if (c.engineCalls > 0) {
      EXPECT_EQ(fluidDouble.calls[0].dTempK, 293.15);
      EXPECT_NEAR(fluidDouble.calls[0].dPress, 1.01325, 1e-15);
    }
  }
  fluidDouble.answers["CalculateDensityKgm3"].failure =
      automation::RuntimeError(automation::error::kUserErrorBase | 612, "CompFluid", "No density.");
  std::string sMethod = "Q";
  double dDensity = 3;
  EXPECT_NE(fluid->CalculateDensity(293.15, 101325, sMethod, dDensity), "");
  EXPECT_EQ(sMethod, "N");
  EXPECT_EQ(dDensity, -1);
}

TEST_F(FluidDensitiesTest, TheGettersCalculateAtTheirConditionsAndStore) {
  SetConditions();
  fluid->bGasInstrument(true);
  fluidDouble.answers["CalculateDensityKgm3"] = {1.5, "D", "g", std::nullopt};
  struct Case {
    void (Fluid::*get)(double&);
    double (Fluid::*stored)() const;
    const std::string& (Fluid::*text)() const;
    int iPosition;
    double dTempK;
    double dPressBara;
  };
  const Case cases[] = {
      {&Fluid::GetDensityActual, &Fluid::dDensityActual, &Fluid::sDensityActual, 5, 293.15, 2.0265},
      {&Fluid::GetDensityCustom, &Fluid::dDensityCustom, &Fluid::sDensityCustom, 6, 288.15, 1.01325},
      {&Fluid::GetDensityNormal, &Fluid::dDensityNormal, &Fluid::sDensityNormal, 7, 273.15, 1.01325},
      {&Fluid::GetDensityStandard, &Fluid::dDensityStandard, &Fluid::sDensityStandard, 8, 293.15, 1.01325},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iPosition);
    fluidDouble.calls.clear();
    double dDensity = 0;
    (fluid.get()->*c.get)(dDensity);
    EXPECT_EQ(dDensity, 1.5);
    EXPECT_EQ((fluid.get()->*c.stored)(), 1.5);
    EXPECT_EQ((fluid.get()->*c.text)(), "1.500");
    EXPECT_EQ(fluid->Info()[c.iPosition - 1], 'D');
    ASSERT_FALSE(fluidDouble.calls.empty());
    EXPECT_NEAR(fluidDouble.calls[0].dTempK, c.dTempK, 1e-12);
    EXPECT_NEAR(fluidDouble.calls[0].dPress, c.dPressBara, 1e-12);
    EXPECT_EQ(fluidDouble.calls[0].sPhase, "g");
  }
  // Only the custom density writes position 1 too.
  EXPECT_EQ(fluid->Info(), "DQQQDDDD");
}

TEST_F(FluidDensitiesTest, SpecifiedDensitiesAreHandedBackAndTheCustomOneIsTheDensity) {
  fluid->dDensityCustom(1.7);
  fluid->dDensityNormal(0);
  EXPECT_EQ(fluid->sCalcInfo(), "QQQQQSQQ");
  EXPECT_EQ(fluid->sDensityCustom(), "1.700");
  EXPECT_EQ(fluid->dDensityNormal(), -1);
  EXPECT_EQ(fluid->sDensityNormal(), "#N/A");
  EXPECT_EQ(fluid->Info(), "QQQQQQNQ");
  double dDensity = 0;
  fluid->GetDensityCustom(dDensity);
  EXPECT_EQ(dDensity, 1.7);
  EXPECT_EQ(fluid->Info(), "SQQQQSNQ");
  EXPECT_TRUE(fluid->bIsDensitySpecified());
  EXPECT_EQ(EngineDensityCalls(), 0U);
  // The custom density became the density of position 1.
  fluid->SetCalcInfo("SQQQQQQQ");
  EXPECT_EQ(fluid->dGasDensity(), 1.7);
}

TEST_F(FluidDensitiesTest, TheDensityIsSpecifiedWhileTheFirstStatusLetterIsS) {
  for (const auto& [sInfo, bSpecified] : {std::pair{"SQQQQQQQ", true}, std::pair{"FSSSSSSS", false},
                                          std::pair{"CQQQQQQQ", false}, std::pair{"S", true}}) {
    fluid->Info(sInfo);
    EXPECT_EQ(fluid->bIsDensitySpecified(), bSpecified) << sInfo;
  }
}

TEST_F(FluidDensitiesTest, TheEngineHoldsOneSpecifiedDensity) {
  const std::string sInfo = fluid->Info();
  fluid->SetSpecifiedDensity(300, 200000, "g", 2.5);
  fluid->SetSpecifiedDensity(310, 300000, "l", 800, true);
  ASSERT_EQ(fluidDouble.Members(),
            (std::vector<std::string>{"ResetSpecifiedDensities", "SetSpecifiedDensityKgm3",
                                      "ResetSpecifiedDensities", "SetSpecifiedDensityKgm3"}));
  EXPECT_EQ(fluidDouble.calls[3].dTempK, 310);
  EXPECT_EQ(fluidDouble.calls[3].dPress, 300000);
  EXPECT_EQ(fluidDouble.calls[3].sPhase, "l");
  EXPECT_EQ(fluidDouble.calls[3].sMethod, "ignore");
  EXPECT_EQ(fluidDouble.specifiedDensity, 800);
  fluid->ResetSpecifiedDensity();
  EXPECT_EQ(fluidDouble.specifiedDensity, -1);
  EXPECT_EQ(fluid->Info(), sInfo);
  fluid->CloseFluid();
  EXPECT_THROW(fluid->ResetSpecifiedDensity(), automation::RuntimeError);
}

TEST_F(FluidDensitiesTest, GetDensityTakesTheActualConditionsAndKeepsItsValueOnFailure) {
  fluid->dTemp(20);
  fluid->sTempUnit("°C");
  fluid->dPress(3);
  fluidDouble.answers["CalculateDensityKgm3"] = {3.6, "F", "g", std::nullopt};
  double dDensity = 0;
  fluid->GetDensity(dDensity);
  EXPECT_EQ(dDensity, 3.6);
  EXPECT_NEAR(fluidDouble.calls.back().dTempK, 293.15, 1e-12);
  EXPECT_EQ(fluidDouble.calls.back().dPress, 3);
  fluidDouble.answers["CalculateDensityKgm3"].failure =
      automation::RuntimeError(automation::error::kUserErrorBase | 612, "CompFluid", "No density.");
  dDensity = 7;
  fluid->GetDensity(dDensity);
  EXPECT_EQ(dDensity, 7);
  EXPECT_EQ(oDebug->GetErrorNumber(), 0);
  // Conditions in a unit that cannot be converted are not handed to the engine.
  fluidDouble.answers["CalculateDensityKgm3"] = {3.6, "F", "g", std::nullopt};
  fluid->sTempUnit("furlong");
  fluidDouble.calls.clear();
  fluid->GetDensity(dDensity);
  EXPECT_EQ(dDensity, 7);
  EXPECT_EQ(EngineDensityCalls(), 0U);
}

TEST_F(FluidDensitiesTest, SetDensitiesScalesAGasAsIdealAndCopiesALiquid) {
  SetConditions();
  const double dCustomGas = 1.25 * 273.15 / 288.15;
  struct Case {
    bool bGas;
    double dActual;
    double dCustom;
    double dStandard;
  };
  for (const Case& c : {Case{true, 2.32944, dCustomGas, 1.16472}, Case{false, 1.25, 1.25, 1.25}}) {
    SCOPED_TRACE(c.bGas);
    fluid->Info("QQQQQQQQ");
    fluid->bGasInstrument(c.bGas);
    EXPECT_EQ(fluid->SetDensities("Normal density", 1.25), "");
    EXPECT_NEAR(fluid->dDensityActual(), c.dActual, 5e-6);
    EXPECT_NEAR(fluid->dDensityCustom(), c.dCustom, 1e-12);
    EXPECT_NEAR(fluid->dDensityStandard(), c.dStandard, 5e-6);
    EXPECT_EQ(fluid->dDensityNormal(), 0);
    EXPECT_EQ(fluid->Info(), "SQQQSSQS");
    EXPECT_EQ(fluid->sCalcInfo(), "QQQQSSQS");
    EXPECT_TRUE(fluid->bIsDensitySpecified());
  }
  EXPECT_EQ(fluid->sDensityActual(), "1.250");
  EXPECT_EQ(EngineDensityCalls(), 0U);
}

TEST_F(FluidDensitiesTest, SetDensitiesDerivesFromEachBase) {
  SetConditions();
  fluid->bGasInstrument(true);
  // Every position at its own conditions: T / p of actual, custom, normal, standard.
  const double adTOverP[] = {293.15 / 2.0265, 288.15 / 1.01325, 273.15 / 1.01325, 293.15 / 1.01325};
  const char* asType[] = {"Actual density", "Custom density", "Normal density", "Standard density"};
  for (int iBase = 0; iBase < 4; ++iBase) {
    SCOPED_TRACE(asType[iBase]);
    fluid->dDensityActual(9);
    fluid->dDensityCustom(9);
    fluid->dDensityNormal(9);
    fluid->dDensityStandard(9);
    EXPECT_EQ(fluid->SetDensities(asType[iBase], 2), "");
    const std::vector<double> densities = Densities();
    for (int i = 0; i < 4; ++i) {
      const double dExpected = i == iBase ? 9 : 2 * adTOverP[iBase] / adTOverP[i];
      EXPECT_NEAR(densities[i], dExpected, 1e-12) << i;
    }
  }
}

TEST_F(FluidDensitiesTest, WithoutABaseSetDensitiesDerivesNothingAndWritesNoLetter) {
  SetConditions();
  fluid->bGasInstrument(true);
  fluid->dDensityActual(3);
  fluid->dDensityCustom(3);
  fluid->dDensityNormal(3);
  fluid->dDensityStandard(3);
  const std::string sInfo = fluid->Info();
  const std::string sCalcInfo = fluid->sCalcInfo();
  struct Case {
    const char* sType;
    double dBase;
    const char* sText;
  };
  const Case cases[] = {
      {"Normal density", 0, ""},
      {"Normal density", -1, ""},
      {"Standard density", std::nan(""), ""},
      {"Density", 1.25, "Unknown density type 'Density'."},
      {"normal density", 1.25, "Unknown density type 'normal density'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sType);
    const std::string sText = fluid->SetDensities(c.sType, c.dBase);
    EXPECT_EQ(sText.empty(), std::string(c.sText).empty()) << sText;
    EXPECT_NE(sText.find(c.sText), std::string::npos) << sText;
    EXPECT_EQ(Densities(), (std::vector<double>{3, 3, 3, 3}));
    EXPECT_EQ(fluid->Info(), sInfo);
    EXPECT_EQ(fluid->sCalcInfo(), sCalcInfo);
  }
  // An actual base at conditions not above 0.
  fluid->dTemp(0);
  EXPECT_EQ(fluid->SetDensities("Actual density", 1.25), "");
  EXPECT_EQ(Densities(), (std::vector<double>{3, 3, 3, 3}));
  EXPECT_EQ(fluid->Info(), sInfo);
}

TEST_F(FluidDensitiesTest, ALiquidCopiesItsDensityWhateverTheConditions) {
  // A liquid's density does not follow the conditions, so conditions never set (0 K, 0 bar) or in
  // a unit that does not convert keep no position from taking it; only a gas is scaled by them.
  struct Case {
    const char* sCondition;
    void (*arrange)(Fluid&);
    const char* sBase;
    std::vector<double> densities;
  };
  const Case cases[] = {
      {"never set", [](Fluid&) {}, "Normal density", {1.25, 1.25, 0, 1.25}},
      {"never set", [](Fluid&) {}, "Actual density", {0, 1.25, 1.25, 1.25}},
      {"actual pressure unit unknown",
       [](Fluid& f) { f.sPressUnit("furlong"); },
       "Normal density",
       {1.25, 1.25, 0, 1.25}},
      {"density temperature unit unknown",
       [](Fluid& f) { f.sDensityTempUnit("furlong"); },
       "Custom density",
       {1.25, 0, 1.25, 1.25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sCondition) + ", " + c.sBase);
    fluid = NewFluidOnDouble();
    fluid->bGasInstrument(false);
    c.arrange(*fluid);
    fluid->SetDensities(c.sBase, 1.25);
    EXPECT_EQ(Densities(), c.densities);
  }
}

TEST_F(FluidDensitiesTest, TheCustomDensityFollowsTheDensityConditionsAsTheyAreNow) {
  SetConditions();
  fluid->bGasInstrument(true);
  EXPECT_EQ(fluid->SetDensities("Normal density", 1.25), "");
  EXPECT_NEAR(fluid->dDensityCustom(), 1.25 * 273.15 / 288.15, 1e-12);
  fluid->dDensityTemp(20);
  EXPECT_EQ(fluid->SetDensities("Standard density", 1.25), "");
  EXPECT_NEAR(fluid->dDensityCustom(), 1.25, 1e-12);
  EXPECT_NEAR(fluid->dDensityNormal(), 1.25 * 293.15 / 273.15, 1e-12);
}

TEST_F(FluidDensitiesTest, UnknownDensityConditionsLeaveTheCustomDensityAndDeriveTheRest) {
  SetConditions();
  fluid->bGasInstrument(true);
  fluid->dDensityCustom(3);
  fluid->SetCalcInfo("QQQQQSQQ");
  struct Case {
    const char* sTempUnit;
    double dTemp;
    bool bText;
  };
  for (const Case& c : {Case{"furlong", 15, true}, Case{"K", 0, false}, Case{"°C", -300, false}}) {
    SCOPED_TRACE(c.sTempUnit);
    fluid->sDensityTempUnit(c.sTempUnit);
    fluid->dDensityTemp(c.dTemp);
    fluid->dDensityActual(9);
    const std::string sText = fluid->SetDensities("Normal density", 1.25);
    EXPECT_EQ(sText.starts_with("Could not find FBUnit 'furlong"), c.bText) << sText;
    EXPECT_EQ(fluid->dDensityCustom(), 3);
    EXPECT_EQ(fluid->Info(), "NNNNSNNS");
    EXPECT_NEAR(fluid->dDensityActual(), 2.32944, 5e-6);
    EXPECT_NEAR(fluid->dDensityStandard(), 1.16472, 5e-6);
    for (double dDensity : Densities()) EXPECT_TRUE(std::isfinite(dDensity));
  }
  // A custom base at such conditions derives nothing.
  fluid->dDensityActual(9);
  EXPECT_EQ(fluid->SetDensities("Custom density", 1.25), "");
  EXPECT_EQ(fluid->dDensityActual(), 9);
}

TEST_F(FluidDensitiesTest, UnknownActualConditionsLeaveTheActualDensityAndDeriveTheRest) {
  SetConditions();
  fluid->bGasInstrument(true);
  // Converted once, then in a unit that cannot be: the old conversion is not used.
  EXPECT_EQ(fluid->SetDensities("Normal density", 1.25), "");
  fluid->dDensityActual(3);
  fluid->dDensityStandard(3);
  fluid->sPressUnit("furlong");
  const std::string sText = fluid->SetDensities("Normal density", 1.25);
  EXPECT_TRUE(sText.starts_with("Could not find FBUnit 'furlong")) << sText;
  EXPECT_EQ(fluid->dDensityActual(), 3);
  EXPECT_NEAR(fluid->dDensityStandard(), 1.16472, 5e-6);
  // An actual base at such conditions derives nothing.
  fluid->dDensityStandard(7);
  EXPECT_NE(fluid->SetDensities("Actual density", 1.25), "");
  EXPECT_EQ(fluid->dDensityStandard(), 7);
}

TEST_F(FluidDensitiesTest, CalculatePropertiesAsksTheDensitiesThenTheTransportProperties) {
  SetConditions();
  fluid->CalculateProperties();
  std::vector<std::string> asAsked;
  for (const std::string& sMember : fluidDouble.Members()) {
    if (sMember != "CalculatePhase") asAsked.push_back(sMember);
  }
  EXPECT_EQ(asAsked,
            (std::vector<std::string>{"CalculateDensityKgm3", "CalculateDensityKgm3", "CalculateDensityKgm3",
                                      "CalculateDensityKgm3", "CalculateHeatCapJkgK", "CalculateViscosityPas",
                                      "CalculateThermCondWmK"}));
  EXPECT_NEAR(fluidDouble.calls[0].dTempK, 288.15, 1e-12);
  EXPECT_EQ(fluidDouble.calls[0].sPhase, "l");
  EXPECT_EQ(fluid->Info(), "FFFFFFFF");
  EXPECT_EQ(Densities(), (std::vector<double>{1, 1, 1, 1}));
  EXPECT_EQ(fluid->sHeatCapacity(), "0.001000");
  EXPECT_EQ(fluid->sViscosity(), "1.000");
  EXPECT_EQ(fluid->sThermalCond(), "1.000");
}

}  // namespace
}  // namespace Oxal3::testing
