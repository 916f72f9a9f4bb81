// Fluid components over the real fluid-property library and the sample look-up database: the
// method letters and their "Q" order, the liquid codes and factors, the phase and its warning, the
// handle warnings at forced handle numbers, flow-unit densities and the intrinsic properties.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/pelorix/pelorix.h"
#include "tests/fluid/engine/fluid_test_environment.h"

namespace KVNFluid2::testing {
namespace {

using mervane_test::ScopedEnvironment;

struct Answer {
  double dValue;
  std::string sMethod;
  std::string sPhase;
};

Answer Density(Component& fluid, double dTempK, double dPress, std::string sMethod, std::string sPhase = {}) {
  const double dValue = fluid.CalculateDensityKgm3(dTempK, dPress, sMethod, sPhase);
  return {dValue, sMethod, sPhase};
}

class ComponentCalculationTest : public FluidTestEnvironment {};

TEST_F(ComponentCalculationTest, EachMethodLetterAndTheQOrder) {
  const auto nitrogen = NewFluid("N2");
  // Nitrogen at 300 K and 1 bar: 1.1233 kg/m3 (NIST reference equation).
  struct Case {
    const char* sMethod;
    double dExpected;
    const char* sLetter;
  };
  for (const Case& c :
       {Case{"F", 1.1233, "F"}, Case{"D", 1.1233, "D"}, Case{"Q", 1.1233, "F"}, Case{"Fbar", 1.1233, "F"},
        Case{"S", -1, "N"}, Case{"A", -1, "N"}, Case{"X", -1, "N"}}) {
    SCOPED_TRACE(c.sMethod);
    const double dPress = std::string(c.sMethod) == "Fbar" ? 1.0 : 100000.0;
    const Answer answer = Density(*nitrogen, 300, dPress, c.sMethod, "g");
    EXPECT_NEAR(answer.dValue, c.dExpected, c.dExpected > 0 ? 0.005 : 0);
    EXPECT_EQ(answer.sMethod, c.sLetter);
  }
  // A user value comes first, then an approximation from it.
  nitrogen->SetSpecifiedDensityKgm3(300, 100000, "g", 1.5);
  EXPECT_EQ(Density(*nitrogen, 300, 100000, "Q").dValue, 1.5);
  EXPECT_EQ(Density(*nitrogen, 300, 100000, "Q").sMethod, "S");
  const Answer approximated = Density(*nitrogen, 300, 200000, "Q", "g");
  EXPECT_DOUBLE_EQ(approximated.dValue, 3.0);
  EXPECT_EQ(approximated.sMethod, "A");
  // "Qbar" hands the user values Pa: 2 bar.
  EXPECT_DOUBLE_EQ(Density(*nitrogen, 300, 2, "Qbar", "g").dValue, 3.0);
}

TEST_F(ComponentCalculationTest, BelowItsTriplePointWaterHasNoLiquidValuesFromTheLibrary) {
  const auto water = NewFluid("H2O");
  // At 250 K and 1 bar the library's phase is the condensed one and it refuses the liquid codes:
  // no value rather than the vapour's.
  std::string sMethod = "F";
  std::string sPhase;
  EXPECT_EQ(water->CalculateDensityKgm3(250, 100000, sMethod, sPhase), -1);
  EXPECT_EQ(sMethod, "N");
  EXPECT_EQ(water->lOxal23LastPelorixError(), PELORIX_ERROR_BELOW_TRIPLE_POINT);
  sMethod = "F";
  sPhase.clear();
  EXPECT_EQ(water->CalculateViscosityPas(250, 100000, sMethod, sPhase), -1);
  EXPECT_EQ(sMethod, "N");
  sMethod = "F";
  EXPECT_EQ(water->CalculateVaporEnthalpyJkg(210, 100000, sMethod), -1);
  EXPECT_EQ(sMethod, "N");
  // From the triple point on the liquid answers.
  sMethod = "F";
  sPhase.clear();
  EXPECT_NEAR(water->CalculateDensityKgm3(275, 100000, sMethod, sPhase), 1000, 1);
  EXPECT_EQ(sMethod, "F");
}

TEST_F(ComponentCalculationTest, LiquidCodesAndFactors) {
  const auto water = NewFluid("H2O");
  std::string sMethod = "F";
  std::string sPhase = "l";
  // Water at 300 K and 1 bar (IAPWS-95): 996.5 kg/m3, cp 4180 J/(kg K), cv 4130 J/(kg K), 0.853 mPa s.
  EXPECT_NEAR(water->CalculateDensityKgm3(300, 100000, sMethod, sPhase), 996.5, 10);
  sPhase = "l";
  const double dCp = water->CalculateHeatCapJkgK(300, 100000, sMethod, sPhase);
  EXPECT_NEAR(dCp, 4180, 100);
  sPhase = "l";
  const double dCv = water->CalculateHeatCapVolumeJkgK(300, 100000, sMethod, sPhase);
  EXPECT_NEAR(dCv, 4130, 300);
  sPhase = "l";
  const double dKinematic = water->CalculateViscosityKinematicm2s(300, 100000, sMethod, sPhase);
  EXPECT_NEAR(dKinematic, 0.856e-6, 0.1e-6);
  EXPECT_NE(dCv, dKinematic * 1000);
  sPhase = "l";
  EXPECT_NEAR(water->CalculateViscosityPas(300, 100000, sMethod, sPhase), 0.853e-3, 0.1e-3);
  // Vapour pressure of water at 350 K: 41.68 kPa, in bar with the suffix.
  sMethod = "F";
  EXPECT_NEAR(water->CalculateVaporPressPa(350, sMethod), 41680, 500);
  EXPECT_EQ(sMethod, "F");
  sMethod = "Fbar";
  EXPECT_NEAR(water->CalculateVaporPressPa(350, sMethod), 0.4168, 0.005);
  sMethod = "F";
  EXPECT_NEAR(water->CalculateVaporTempK(101325, sMethod), 373.12, 0.5);
  EXPECT_TRUE(Warnings(1).empty());
}

TEST_F(ComponentCalculationTest, APhaseThatDiffersFromTheDesiredOneWarnsAndStillGivesTheValue) {
  const auto water = NewFluid("H2O");
  const Answer liquid = Density(*water, 300, 100000, "F", "l");
  EXPECT_EQ(liquid.sPhase, "l");
  EXPECT_TRUE(Warnings(1).empty());
  const Answer asked = Density(*water, 300, 100000, "F", "g");
  EXPECT_EQ(asked.sMethod, "F");
  EXPECT_GT(asked.dValue, 0);
  EXPECT_NE(asked.dValue, liquid.dValue);
  EXPECT_EQ(Warnings(1),
            (std::vector<std::pair<std::int32_t, std::string>>{
                {614,
                 "Phase of fluid at actual conditions (l, @ <value>300</value> <unit>K</unit>, "
                 "<value>100000</value> <unit>Pa (a)</unit>) differs from desired phase of fluid (g)."}}));
  // The phase check reports Pa where the call gave bar.
  oDebug->ClearWarning();
  Density(*water, 300, 2, "Qbar", "g");
  ASSERT_EQ(Warnings(1).size(), 1u);
  EXPECT_NE(Warnings(1)[0].second.find("<value>200000</value> <unit>Pa (a)</unit>"), std::string::npos);
  // The vapour members never check a phase.
  oDebug->ClearWarning();
  std::string sMethod = "F";
  water->CalculateVaporEnthalpyJkg(300, 100000, sMethod);
  EXPECT_TRUE(Warnings(1).empty());
}

TEST_F(ComponentCalculationTest, APressureOfZeroIsTakenAsAPointOnePascal) {
  const auto nitrogen = NewFluid("N2");
  // The ideal gas at 0.1 Pa: p M / (R T).
  const double dExpected = 0.1 * 0.0280134 / (8.314462618 * 300);
  for (const char* sMethod : {"F", "Fbar"}) {
    SCOPED_TRACE(sMethod);
    EXPECT_NEAR(Density(*nitrogen, 300, 0, sMethod).dValue, dExpected, dExpected * 1e-3);
  }
}

TEST_F(ComponentCalculationTest, HandleNumbersNearTheEndWarnAndTheLastFails) {
  const ScopedEnvironment first("PELORIX_TEST_FIRST_HANDLE", "949");
  const auto application = NewApplication();
  std::string sName = "N2";
  const auto nitrogen = application->CreateName(sName);
  EXPECT_EQ(Density(*nitrogen, 300, 100000, "F").sMethod, "F");
  EXPECT_EQ(Warnings(1), (std::vector<std::pair<std::int32_t, std::string>>{
                             {613,
                              "Please save your work soon and restart the application to prevent further "
                              "errors (50 fluid changes left)."}}));
  EXPECT_EQ(application->GetNrOfPelorixFluidHandles(), 1);
}

TEST_F(ComponentCalculationTest, TheLastHandleNumberRaisesUserError613) {
  const ScopedEnvironment first("PELORIX_TEST_FIRST_HANDLE", "999");
  const auto nitrogen = NewFluid("N2");
  const auto failure = Failure([&] { Density(*nitrogen, 300, 100000, "F"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(613));
  EXPECT_EQ(failure->Description(), "Fluid change failed. Please restart the application.");
  ASSERT_EQ(Warnings(1).size(), 1u);
  EXPECT_NE(Warnings(1)[0].second.find("(0 fluid changes left)"), std::string::npos);
}

TEST_F(ComponentCalculationTest, AFailedHandleWarnsAndAQSearchTakesBackOnlyItsOwnWarning) {
  const ScopedEnvironment failure("PELORIX_TEST_CREATION_FAILURE", "-7");
  const auto application = NewApplication();
  std::string sWater = "H2O";
  const auto water = application->CreateName(sWater);
  EXPECT_EQ(Density(*water, 300, 100000, "F").dValue, -1);
  const std::pair<std::int32_t, std::string> waterWarning{
      601,
      "Could not create PELORIX handle for H2O: Pressure outside the range of the fluid data (1e-06 bar to "
      "400 bar)."};
  EXPECT_EQ(Warnings(0), (std::vector{waterWarning}));
  EXPECT_EQ(water->lOxal23LastPelorixError(), -1);
  // Nitrogen has a formula record: "Q" falls through to it and leaves no warning of its own.
  std::string sNitrogen = "N2";
  const auto nitrogen = application->CreateName(sNitrogen);
  const Answer answer = Density(*nitrogen, 300, 100000, "Q", "g");
  EXPECT_EQ(answer.sMethod, "D");
  EXPECT_NEAR(answer.dValue, 1.1233, 0.005);
  EXPECT_EQ(Warnings(0), (std::vector{waterWarning}));
}

TEST_F(ComponentCalculationTest, ThePhaseAtTheBoundaries) {
  struct Case {
    const char* sFluid;
    double dTempK;
    double dPressPa;
    const char* sMethod;
    const char* sPhase;
    const char* sLetter;
  };
  // Water boils at 372.76 K at 1 bar; carbon dioxide boils at 67 bar at 300 K and is critical at
  // 304.13 K and 73.77 bar.
  for (const Case& c :
       {Case{"H2O", 372.0, 100000, "F", "l", "F"}, Case{"H2O", 373.5, 100000, "F", "g", "F"},
        Case{"H2O", 372.0, 1, "Fbar", "l", "F"}, Case{"CO2", 300.0, 60e5, "F", "g", "F"},
        Case{"CO2", 310.0, 150e5, "F", "sl", "F"}, Case{"CO2", 350.0, 80e5, "F", "sg", "F"},
        Case{"C2H6O #2", 300.0, 100000, "Q", "l", "D"}, Case{"N2", 300.0, 100000, "S", "#N/A", "N"}}) {
    SCOPED_TRACE(std::string(c.sFluid) + " " + c.sMethod + " " + std::to_string(c.dTempK));
    const auto fluid = NewFluid(c.sFluid);
    std::string sMethod = c.sMethod;
    EXPECT_EQ(fluid->CalculatePhase(c.dTempK, c.dPressPa, sMethod), c.sPhase);
    EXPECT_EQ(sMethod, c.sLetter);
  }
}

TEST_F(ComponentCalculationTest, FlowUnitTypesTakeTheirConditionsAndLetterPositions) {
  const auto nitrogen = NewFluid("N2");
  std::string sCalcInfo = "QQQQQQQQ";
  // Nitrogen at 273.15 K and 101325 Pa: 1.2505 kg/m3; at 293.15 K: 1.1646 kg/m3.
  EXPECT_NEAR(nitrogen->GetUnitTypeConvValue(710, 300, 200000, sCalcInfo, ""), 1.2505, 0.005);
  EXPECT_EQ(sCalcInfo, "QQQQQQFQ");
  EXPECT_NEAR(nitrogen->GetUnitTypeConvValue(720, 300, 200000, sCalcInfo, ""), 1.1646, 0.005);
  EXPECT_EQ(sCalcInfo, "QQQQQQFF");
  std::string sShort = "QQQQQ";
  EXPECT_EQ(nitrogen->GetUnitTypeConvValue(730, 300, 200000, sShort, ""), -1);
  EXPECT_EQ(sShort, "QQQQQ");
  EXPECT_EQ(nitrogen->GetUnitTypeConvValue(700, 300, 200000, sShort, ""), 0);
}

TEST_F(ComponentCalculationTest, TheCustomFluidHasOnlyTheUsersValues) {
  const auto custom = NewFluid(" cUSTom ", "My gas");
  EXPECT_TRUE(custom->bCustom());
  EXPECT_EQ(custom->asLongName(0).If<std::string>() ? *custom->asLongName(0).If<std::string>() : "",
            "My gas");
  custom->SetSpecifiedDensityKgm3(300, 100000, "g", 2.0);
  EXPECT_EQ(Density(*custom, 300, 100000, "Q").sMethod, "S");
  const Answer approximated = Density(*custom, 300, 50000, "Q", "g");
  EXPECT_DOUBLE_EQ(approximated.dValue, 1.0);
  EXPECT_EQ(approximated.sMethod, "A");
  for (const char* sMethod : {"F", "D"}) {
    EXPECT_EQ(Density(*custom, 300, 100000, sMethod).sMethod, "N") << sMethod;
  }
  EXPECT_EQ(oDebug->GetErrorNumber(), 0);
}

TEST_F(ComponentCalculationTest, MolarMassAndIntrinsicProperties) {
  const auto nitrogen = NewFluid("N2");
  for (const char* sAsked : {"F", "D", "Q"}) {
    std::string sMethod = sAsked;
    EXPECT_NEAR(nitrogen->CalculateMolMassKgMol(sMethod), 0.0280134, 1e-6) << sAsked;
    EXPECT_EQ(sMethod, std::string(sAsked) == "Q" ? "F" : sAsked);
  }
  const auto intrinsic = nitrogen->oOxal23IntrinsicProperties();
  EXPECT_NEAR(intrinsic->dMolMass(), 0.0280134, 1e-6);
  EXPECT_NEAR(intrinsic->dCriticalTemp(), 126.19, 0.1);
  EXPECT_EQ(intrinsic->sFlags().size(), 11u);
  EXPECT_EQ(nitrogen->oOxal23IntrinsicProperties(), intrinsic);
}

TEST_F(ComponentCalculationTest, AFailedIntrinsicRecordIsAnError) {
  const ScopedEnvironment failure("PELORIX_TEST_CREATION_FAILURE", "-7");
  const auto nitrogen = NewFluid("N2");
  const auto error = Failure([&] { nitrogen->oOxal23IntrinsicProperties(); });
  ASSERT_TRUE(error);
  EXPECT_NE(error->Description().find("intrinsic properties of N2"), std::string::npos);
}

TEST_F(ComponentCalculationTest, AMixtureHasNoVapourPressureAndNoDatabaseFormulas) {
  std::string sMix = "** Mix [mol %] = 50% N2 + 50% O2";
  const auto mixture = NewApplication()->CreateName(sMix);
  std::string sMethod = "F";
  const auto failure = Failure([&] { mixture->CalculateVaporPressPa(300, sMethod); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(602));
  EXPECT_EQ(failure->Description(), "Can't calculate vapor pressure for a mixture.");
  EXPECT_EQ(Density(*mixture, 300, 100000, "D").sMethod, "N");
  EXPECT_EQ(Density(*mixture, 300, 100000, "F").sMethod, "F");
}

// Where a fluid is not gas, the reason names what the user can change: a pure fluid's vapour
// pressure at the temperature, a mixture's dew point; gas, also above the critical point, has none.
TEST_F(ComponentCalculationTest, AFluidThatIsNotGasSaysWhy) {
  const struct {
    const char* sFluid;
    double dPressBar;
    const char* sReasonPart;  // "" where the fluid is gas
  } cases[] = {
      {"N2", 5, ""},
      {"N2", 100, ""},
      {"C3H8", 5, ""},
      {"** Mix [mol %] = 80% Ar + 20% CO2", 5, ""},
      {"C4H10 #1", 5,
       "C4H10 #1 is not gas at <value>293.15</value> <unit>K</unit> and <value>500000</value> "
       "<unit>Pa (a)</unit>: it condenses above <value>2"},
      {"C4H10 #2", 5, "C4H10 #2 is not gas at"},
      {"SiH2Cl2", 5, "SiH2Cl2 is not gas at"},
      {"C3H8", 10,
       "C3H8 is not gas at <value>293.15</value> <unit>K</unit> and <value>1000000</value> "
       "<unit>Pa (a)</unit>: it condenses above <value>8"},
      {"** Mix [mol %] = 60% C4H10 #1 + 40% N2", 5,
       "The mixture is not gas at <value>293.15</value> <unit>K</unit> and <value>500000</value> "
       "<unit>Pa (a)</unit>: these conditions are at or below its dew point."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sFluid) + " at " + std::to_string(c.dPressBar) + " bar");
    const std::string sReason = NewFluid(c.sFluid)->NotGasReason(293.15, c.dPressBar * 1e5);
    if (*c.sReasonPart == '\0') {
      EXPECT_EQ(sReason, "");
    } else {
      EXPECT_EQ(sReason.substr(0, std::string(c.sReasonPart).size()), c.sReasonPart);
    }
  }
}

// Within its margin below where it condenses a fluid is refused, as its look-up records refuse it,
// whichever way it is then calculated: n-butane at 99 % of its vapour pressure at 20 °C (margin
// 5 %), dichlorosilane at 93 % (margin 8 %, its vapour pressure's uncertainty, which its record
// keeps). Below the margin both calculate it; beyond its vapour pressure it is not gas at all.
TEST_F(ComponentCalculationTest, WithinItsMarginAFluidIsRefusedAsItsRecordsRefuseIt) {
  const struct {
    const char* sFluid;
    double dShare;            // of the vapour pressure
    const char* sReasonPart;  // "" where it is calculated
  } cases[] = {
      {"C4H10 #1", 0.99, " is too close to where it condenses at <value>293.15</value> <unit>K</unit>"},
      {"C4H10 #1", 0.94, ""},
      {"SiH2Cl2", 0.93, " is too close to where it condenses at"},
      {"SiH2Cl2", 0.90, ""},
      {"C4H10 #1", 1.01, " is not gas at <value>293.15</value> <unit>K</unit>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sFluid) + " at " + std::to_string(c.dShare) + " of its vapour pressure");
    const auto fluid = NewFluid(c.sFluid);
    std::string sVaporMethod = "F";
    const double dPressPa = c.dShare * fluid->CalculateVaporPressPa(293.15, sVaporMethod);
    ASSERT_EQ(sVaporMethod, "F");
    const std::string sReason = fluid->NotGasReason(293.15, dPressPa);
    const bool bRefused = *c.sReasonPart != '\0';
    EXPECT_EQ(sReason.rfind(std::string(c.sFluid) + c.sReasonPart, 0), bRefused ? 0U : std::string::npos)
        << sReason;
    EXPECT_EQ(sReason.empty(), !bRefused) << sReason;
    EXPECT_EQ(Density(*fluid, 293.15, dPressPa, "D").sMethod, bRefused ? "N" : "D");
  }
}

}  // namespace
}  // namespace KVNFluid2::testing
