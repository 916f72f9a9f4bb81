// Method "D": the look-up database's formula records of the sample fluids (ethanol, nitrogen, air) and of
// two test fluids added here (the second without a molar mass), with their priorities, range and vapour
// checks and exact texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "tests/fluid/engine/fluid_test_environment.h"

namespace KVNFluid2::testing {
namespace {

// "Testfluid": two density records (the first gives 0), two viscosity records (the first valid from
// 1 to 2 bar and 250 to 350 K, the second from 1 to 4 bar and 300 to 400 K, as a condensing gas's
// records reach higher pressures from a higher temperature), Antoine records with A = 4, B = -1000, C = 0 for
// the vapour pressure and temperature, a heat capacity whose polynomial overflows above 0 °C. "Polefluid": a
// vapour pressure with C = -100.
constexpr const char* kTestFluids = R"sql(
INSERT INTO base_tblComp (CompTypeCode, CompCode, CompName) VALUES
  (100, 50, 'Testfluid'), (100, 51, 'Polefluid'),
  (110, 50, 'd1'), (110, 51, 'd2'), (110, 52, 'mu1'), (110, 53, 'mu2'), (110, 54, 'vp'), (110, 55, 'vt'),
  (110, 56, 'pole'), (110, 57, 'cp');
INSERT INTO comp_tblCompRev (CompTypeCode, CompCode, CompRevCode, CompRevName) VALUES
  (100, 50, 1, 'R'), (100, 51, 1, 'R'), (110, 50, 1, 'R'), (110, 51, 1, 'R'), (110, 52, 1, 'R'),
  (110, 53, 1, 'R'), (110, 54, 1, 'R'), (110, 55, 1, 'R'), (110, 56, 1, 'R'), (110, 57, 1, 'R');
INSERT INTO comp_tblData (CompTypeCode, CompCode, CompRevCode, DataNameCode, DataIndex, DataValue) VALUES
  (100, 50, 1, 1001, 0, '0.05'), (100, 51, 1, 12, 0, 'Pole fluid'),
  (110, 50, 1, 1011, 0, '16'), (110, 50, 1, 1012, 0, '1'), (110, 50, 1, 1013, 0, '1'), (110, 50, 1, 1014, 0, 'g'),
  (110, 50, 1, 1015, 0, '0'), (110, 50, 1, 1018, 0, '0'), (110, 50, 1, 1019, 0, '1e9'), (110, 50, 1, 1020, 0, '0'),
  (110, 50, 1, 1021, 0, '1000'),
  (110, 51, 1, 1011, 0, '16'), (110, 51, 1, 1012, 0, '2'), (110, 51, 1, 1013, 0, '1'), (110, 51, 1, 1014, 0, 'l'),
  (110, 51, 1, 1015, 0, '5'), (110, 51, 1, 1018, 0, '0'), (110, 51, 1, 1019, 0, '1e9'), (110, 51, 1, 1020, 0, '0'),
  (110, 51, 1, 1021, 0, '1000'),
  (110, 52, 1, 1011, 0, '20'), (110, 52, 1, 1012, 0, '1'), (110, 52, 1, 1013, 0, '1'), (110, 52, 1, 1014, 0, 'g'),
  (110, 52, 1, 1015, 0, '0.00001'), (110, 52, 1, 1018, 0, '100000'), (110, 52, 1, 1019, 0, '200000'),
  (110, 52, 1, 1020, 0, '250'), (110, 52, 1, 1021, 0, '350'),
  (110, 53, 1, 1011, 0, '20'), (110, 53, 1, 1012, 0, '2'), (110, 53, 1, 1013, 0, '1'), (110, 53, 1, 1014, 0, 'g'),
  (110, 53, 1, 1015, 0, '0.00002'), (110, 53, 1, 1018, 0, '100000'), (110, 53, 1, 1019, 0, '400000'),
  (110, 53, 1, 1020, 0, '300'), (110, 53, 1, 1021, 0, '400'),
  (110, 54, 1, 1011, 0, '3'), (110, 54, 1, 1012, 0, '1'), (110, 54, 1, 1013, 0, '5'), (110, 54, 1, 1014, 0, 'l'),
  (110, 54, 1, 1017, 0, '4'), (110, 54, 1, 1017, 1, '-1000'), (110, 54, 1, 1017, 2, '0'),
  (110, 55, 1, 1011, 0, '26'), (110, 55, 1, 1012, 0, '1'), (110, 55, 1, 1013, 0, '4'), (110, 55, 1, 1014, 0, 'l'),
  (110, 55, 1, 1017, 0, '4'), (110, 55, 1, 1017, 1, '-1000'), (110, 55, 1, 1017, 2, '0'),
  (110, 56, 1, 1011, 0, '3'), (110, 56, 1, 1012, 0, '1'), (110, 56, 1, 1013, 0, '5'), (110, 56, 1, 1014, 0, 'l'),
  (110, 56, 1, 1017, 0, '4'), (110, 56, 1, 1017, 1, '-1000'), (110, 56, 1, 1017, 2, '-100'),
  (110, 57, 1, 1011, 0, '18'), (110, 57, 1, 1012, 0, '1'), (110, 57, 1, 1013, 0, '3'), (110, 57, 1, 1014, 0, 'g'),
  (110, 57, 1, 1016, 0, '1e308'), (110, 57, 1, 1016, 1, '1e308'), (110, 57, 1, 1016, 2, '0'),
  (110, 57, 1, 1016, 3, '0'), (110, 57, 1, 1018, 0, '0'), (110, 57, 1, 1019, 0, '1e9'), (110, 57, 1, 1020, 0, '0'),
  (110, 57, 1, 1021, 0, '1000');
INSERT INTO base_tblRelation (CompTypeCode1, CompCode1, CompRevCode1, CompTypeCode2, CompCode2, CompRevCode2) VALUES
  (100, 50, 1, 110, 50, 1), (100, 50, 1, 110, 51, 1), (100, 50, 1, 110, 52, 1), (100, 50, 1, 110, 53, 1),
  (100, 50, 1, 110, 54, 1), (100, 50, 1, 110, 55, 1), (100, 50, 1, 110, 57, 1), (100, 51, 1, 110, 56, 1);
)sql";

class DatabaseFormulaTest : public FluidTestEnvironment {
 protected:
  DatabaseFormulaTest() { ChangeLookup(kTestFluids); }
};

TEST_F(DatabaseFormulaTest, TheSampleFluidsFormulas) {
  const auto ethanol = NewFluid("C2H6O #2");
  std::string sMethod = "D";
  std::string sPhase;
  // 806.3 - 0.85 · 20 + 0.08 · (1.01325 - 1)
  EXPECT_NEAR(ethanol->CalculateDensityKgm3(293.15, 101325, sMethod, sPhase), 789.30106, 1e-6);
  EXPECT_EQ(sMethod, "D");
  EXPECT_EQ(sPhase, "l");
  sMethod = "Q";
  sPhase.clear();
  EXPECT_DOUBLE_EQ(ethanol->CalculateViscosityPas(298.15, 101325, sMethod, sPhase), 0.001074);
  EXPECT_EQ(sMethod, "D");
  // The normal boiling point of ethanol, 351.4 K, and back.
  sMethod = "D";
  const double dVaporPressPa = ethanol->CalculateVaporPressPa(351.44, sMethod);
  EXPECT_NEAR(dVaporPressPa, 101325, 1500);
  EXPECT_NEAR(ethanol->CalculateVaporTempK(dVaporPressPa, sMethod), 351.44, 1e-9);
  EXPECT_DOUBLE_EQ(ethanol->CalculateMolMassKgMol(sMethod), 0.04606844);
  // Nitrogen's corresponding-states density at 300 K and 1 bar against the reference 1.1233 kg/m3.
  const auto nitrogen = NewFluid("N2");
  sMethod = "D";
  sPhase.clear();
  EXPECT_NEAR(nitrogen->CalculateDensityKgm3(300, 100000, sMethod, sPhase), 1.1233, 0.005);
  EXPECT_EQ(sPhase, "g");
  EXPECT_EQ(oDebug->GetErrorNumber(), 0);
}

// Air, the usual calibration gas, under every spelling a user or an instrument gives, at 20 °C and
// 1.01325 bar (a) against dry air's published values there (NIST Chemistry WebBook): density
// 1.2041 kg/m3, viscosity 18.21 uPa s, heat capacity 1006 J/(kg K), thermal conductivity
// 0.0258 W/(m K).
TEST_F(DatabaseFormulaTest, AirsPropertiesAtNormalConditions) {
  constexpr double kTempK = 293.15;
  constexpr double kPressPa = 101325;
  struct Property {
    const char* sName;
    double (Component::*calculate)(double, double, std::string&, std::string&);
    double dPublished;
    double dTolerance;
  };
  const Property properties[] = {
      {"density", &Component::CalculateDensityKgm3, 1.2041, 0.002},
      {"viscosity", &Component::CalculateViscosityPas, 18.21e-6, 0.2e-6},
      {"heat capacity", &Component::CalculateHeatCapJkgK, 1006, 5},
      {"thermal conductivity", &Component::CalculateThermCondWmK, 0.0258, 0.0005},
  };
  for (const char* sSpelling : {"AiR", "air", "AIR"}) {
    SCOPED_TRACE(sSpelling);
    const auto air = NewFluid(sSpelling);
    EXPECT_EQ(air->sName(), "AiR");
    std::string sMethod = "D";
    EXPECT_NEAR(air->CalculateMolMassKgMol(sMethod), 0.0289647, 0.00001);
    EXPECT_EQ(sMethod, "D");
    for (const Property& property : properties) {
      SCOPED_TRACE(property.sName);
      sMethod = "D";
      std::string sPhase;
      EXPECT_NEAR(((*air).*property.calculate)(kTempK, kPressPa, sMethod, sPhase), property.dPublished,
                  property.dTolerance);
      EXPECT_EQ(sMethod, "D");
      EXPECT_EQ(sPhase, "g");
    }
  }
  EXPECT_EQ(oDebug->GetErrorNumber(), 0);
}

// Propane condenses at 4.74 bar (a) at 0 °C and 8.37 bar (a) at 20 °C: its records from 0 °C hold
// its normal density (2.01 kg/m3 published, within the 2 % its record keeps to the library), its
// second records from 20 °C every property at the fluidset editor's 5 bar (a). n-butane, whose
// records start at 20 °C, has its normal density from its normal density record: the ideal gas's
// 2.593 kg/m3 divided by a compressibility between 0.95 and 1.
TEST_F(DatabaseFormulaTest, ACondensingGasHasItsNormalDensityAndItsPropertiesAtTheEditorsConditions) {
  const auto propane = NewFluid("C3H8");
  std::string sMethod = "D";
  std::string sPhase;
  EXPECT_NEAR(propane->CalculateDensityKgm3(273.15, 101325, sMethod, sPhase), 2.01, 2.01 * 0.02);
  EXPECT_EQ(sMethod, "D");
  for (const auto calculate : {&Component::CalculateDensityKgm3, &Component::CalculateHeatCapJkgK,
                               &Component::CalculateViscosityPas, &Component::CalculateThermCondWmK}) {
    sMethod = "D";
    sPhase.clear();
    EXPECT_GT(((*propane).*calculate)(293.15, 500000, sMethod, sPhase), 0);
    EXPECT_EQ(sMethod, "D");
    EXPECT_EQ(sPhase, "g");
  }
  EXPECT_EQ(oDebug->GetErrorNumber(), 0);
  const auto butane = NewFluid("C4H10 #1");
  sMethod = "D";
  const double dNormalDensity = butane->CalculateDensityKgm3(273.15, 101325, sMethod, sPhase);
  EXPECT_GT(dNormalDensity, 2.593);
  EXPECT_LT(dNormalDensity, 2.593 / 0.95);
  EXPECT_EQ(sMethod, "D");
  EXPECT_EQ(oDebug->GetErrorNumber(), 0);
}

TEST_F(DatabaseFormulaTest, AValueOfZeroPassesToTheNextPriority) {
  const auto fluid = NewFluid("Testfluid");
  std::string sMethod = "D";
  std::string sPhase;
  EXPECT_EQ(fluid->CalculateDensityKgm3(300, 100000, sMethod, sPhase), 5);
  EXPECT_EQ(sMethod, "D");
  // The phase is the first record's.
  EXPECT_EQ(sPhase, "g");
  // No record of the property: no value.
  sMethod = "D";
  sPhase.clear();
  EXPECT_EQ(fluid->CalculateThermCondWmK(300, 100000, sMethod, sPhase), -1);
  EXPECT_EQ(sMethod, "N");
}

struct RangeCase {
  double dTempK;
  double dPressPa;
  std::int32_t lError;
  const char* sText;
};

// The first record by priority whose range holds the conditions gives the value.
TEST_F(DatabaseFormulaTest, TheFirstRecordWhoseRangeHoldsTheConditionsGivesTheValue) {
  const auto fluid = NewFluid("Testfluid");
  const struct {
    double dTempK;
    double dPressPa;
    double dValue;
  } cases[] = {
      {300, 150000, 0.00001},  // both hold: the first
      {260, 150000, 0.00001},  // the first only
      {300, 300000, 0.00002},  // beyond the first's pressures
      {380, 150000, 0.00002},  // beyond the first's temperatures
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dTempK) + " K, " + std::to_string(c.dPressPa) + " Pa");
    std::string sMethod = "D";
    std::string sPhase;
    EXPECT_EQ(fluid->CalculateViscosityPas(c.dTempK, c.dPressPa, sMethod, sPhase), c.dValue);
    EXPECT_EQ(sMethod, "D");
    EXPECT_EQ(sPhase, "g");
    EXPECT_EQ(oDebug->GetErrorNumber(), 0);
  }
}

// Conditions no record holds are refused by the record nearest in temperature, and of those the
// one that reaches the highest pressure there, so that the limit it names is how far the fluid's
// data reach; the refusal is held, not raised.
TEST_F(DatabaseFormulaTest, WhereNoRecordHoldsTheConditionsTheNearestNamesItsLimitHeldNotRaised) {
  const auto fluid = NewFluid("Testfluid");
  for (
      const RangeCase& c : {
          RangeCase{300, 50000, 608,
                    "Pressure (<value>50000</value> <unit>Pa (a)</unit>) must be greater than "
                    "<value>100000</value> "
                    "<unit>Pa (a)</unit> for fluid property calculation."},
          // Only the first holds the temperature.
          RangeCase{
              260, 300000, 609,
              "Pressure (<value>300000</value> <unit>Pa (a)</unit>) must be less than <value>200000</value> "
              "<unit>Pa (a)</unit> for fluid property calculation."},
          // Both hold it; the second reaches higher.
          RangeCase{
              300, 500000, 609,
              "Pressure (<value>500000</value> <unit>Pa (a)</unit>) must be less than <value>400000</value> "
              "<unit>Pa (a)</unit> for fluid property calculation."},
          RangeCase{200, 150000, 610,
                    "Temperature (<value>200</value> <unit>K</unit>) must be greater than <value>250</value> "
                    "<unit>K</unit> for fluid property calculation."},
          RangeCase{450, 150000, 611,
                    "Temperature (<value>450 </value> <unit>K</unit>) must be less than <value>400</value> "
                    "<unit>K</unit> for fluid property calculation."},
          // A pressure or temperature that is no number or infinite is outside every range.
          RangeCase{
              300, std::numeric_limits<double>::quiet_NaN(), 608,
              "Pressure (<value>nan</value> <unit>Pa (a)</unit>) must be greater than <value>100000</value> "
              "<unit>Pa (a)</unit> for fluid property calculation."},
          RangeCase{
              300, -std::numeric_limits<double>::infinity(), 608,
              "Pressure (<value>-inf</value> <unit>Pa (a)</unit>) must be greater than <value>100000</value> "
              "<unit>Pa (a)</unit> for fluid property calculation."},
          RangeCase{
              300, std::numeric_limits<double>::infinity(), 609,
              "Pressure (<value>inf</value> <unit>Pa (a)</unit>) must be less than <value>400000</value> "
              "<unit>Pa (a)</unit> for fluid property calculation."},
          RangeCase{std::numeric_limits<double>::quiet_NaN(), 150000, 610,
                    "Temperature (<value>nan</value> <unit>K</unit>) must be greater than <value>250</value> "
                    "<unit>K</unit> for fluid property calculation."},
          RangeCase{
              -std::numeric_limits<double>::infinity(), 150000, 610,
              "Temperature (<value>-inf</value> <unit>K</unit>) must be greater than <value>300</value> "
              "<unit>K</unit> for fluid property calculation."},
          RangeCase{std::numeric_limits<double>::infinity(), 150000, 611,
                    "Temperature (<value>inf </value> <unit>K</unit>) must be less than <value>400</value> "
                    "<unit>K</unit> for fluid property calculation."},
      }) {
    SCOPED_TRACE(c.lError);
    std::string sMethod = "D";
    std::string sPhase;
    EXPECT_EQ(fluid->CalculateViscosityPas(c.dTempK, c.dPressPa, sMethod, sPhase), -1);
    EXPECT_EQ(sMethod, "N");
    EXPECT_TRUE(oDebug->IsUserError(c.lError));
    EXPECT_EQ(oDebug->GetErrorString(), c.sText);
    // The next calculation starts without it.
    sMethod = "D";
    fluid->CalculateViscosityPas(300, 150000, sMethod, sPhase);
    EXPECT_EQ(sMethod, "D");
    EXPECT_EQ(oDebug->GetErrorNumber(), 0);
  }
}

// A pressure or temperature that is no number never yields a value: neither from the records (their
// range check refuses it, as the table above shows for the test fluid) nor by the automatic search.
TEST_F(DatabaseFormulaTest, APressureOrTemperatureThatIsNoNumberGivesNoValue) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  for (const char* sFluid : {"N2", "C2H6O #2"}) {
    const auto fluid = NewFluid(sFluid);
    for (const auto& [dTempK, dPressPa] : {std::pair{293.15, kNaN}, std::pair{kNaN, 101325.0}}) {
      for (const auto calculate : {&Component::CalculateViscosityPas, &Component::CalculateDensityKgm3}) {
        for (const char* sAsked : {"D", "Q"}) {
          SCOPED_TRACE(std::string(sFluid) + " by " + sAsked + " at " + std::to_string(dTempK) + " K, " +
                       std::to_string(dPressPa) + " Pa");
          std::string sMethod = sAsked;
          std::string sPhase;
          EXPECT_EQ(((*fluid).*calculate)(dTempK, dPressPa, sMethod, sPhase), -1);
          EXPECT_EQ(sMethod, "N");
          oDebug->ClearError();
        }
      }
    }
  }
}

TEST_F(DatabaseFormulaTest, AFormulaThatOverflowsGivesNoValue) {
  const auto fluid = NewFluid("Testfluid");
  std::string sMethod = "D";
  std::string sPhase;
  // 1e308 + 1e308 · 26.85
  EXPECT_EQ(fluid->CalculateHeatCapJkgK(300, 100000, sMethod, sPhase), -1);
  EXPECT_EQ(sMethod, "N");
  // Half a kelvin below 0 °C the same polynomial is a number again: 1e308 - 1e308 · 0.5.
  sMethod = "D";
  EXPECT_NEAR(fluid->CalculateHeatCapJkgK(272.65, 100000, sMethod, sPhase), 0.5e308, 1e296);
  EXPECT_EQ(sMethod, "D");
}

TEST_F(DatabaseFormulaTest, TheAntoineFormulasAndTheirArgumentChecks) {
  const auto fluid = NewFluid("Testfluid");
  std::string sMethod = "D";
  EXPECT_NEAR(fluid->CalculateVaporPressPa(500, sMethod), 1e7, 1e-3);
  EXPECT_NEAR(fluid->CalculateVaporTempK(1e7, sMethod), 500, 1e-9);
  struct Case {
    bool bPressure;
    double dArgument;
    const char* sFluid;
    std::int32_t lError;
    const char* sText;
  };
  for (
      const Case& c : {
          Case{false, 0, "Testfluid", 606,
               "Vapor temperature (<value>0</value> <unit>K</unit>) must be greater than <value>0</value> "
               "<unit>K</unit>."},
          Case{false, 50, "Polefluid", 607,
               "Vapor temperature (<value>50</value> <unit>K</unit>) must be greater than <value>100</value> "
               "<unit>K</unit>."},
          Case{true, -5, "Testfluid", 604,
               "Vapor pressure (<value>-5</value> <unit>Pa (a)</unit>) must be greater than <value>0</value> "
               "<unit>Pa (a)</unit>."},
          Case{true, 1e9, "Testfluid", 605,
               "Vapor pressure (<value>1000000000</value> <unit>Pa (a)</unit>) must be less than "
               "<value>1000000000</value>."},
          // A vapour temperature or pressure that is no number is not above 0.
          Case{false, std::numeric_limits<double>::quiet_NaN(), "Testfluid", 606,
               "Vapor temperature (<value>nan</value> <unit>K</unit>) must be greater than <value>0</value> "
               "<unit>K</unit>."},
          Case{
              true, std::numeric_limits<double>::quiet_NaN(), "Testfluid", 604,
              "Vapor pressure (<value>nan</value> <unit>Pa (a)</unit>) must be greater than <value>0</value> "
              "<unit>Pa (a)</unit>."},
      }) {
    SCOPED_TRACE(c.lError);
    const auto tested = NewFluid(c.sFluid);
    sMethod = "D";
    const double dValue = c.bPressure ? tested->CalculateVaporTempK(c.dArgument, sMethod)
                                      : tested->CalculateVaporPressPa(c.dArgument, sMethod);
    EXPECT_EQ(dValue, -1);
    EXPECT_EQ(sMethod, "N");
    EXPECT_TRUE(oDebug->IsUserError(c.lError));
    EXPECT_EQ(oDebug->GetErrorString(), c.sText);
    oDebug->ClearError();
  }
}

// Where the records calculate a property at a pressure, known before calculating it: from the lowest
// start to the highest end of the records whose pressure range holds it, the ends the range check names
// beyond. The records bound no temperature of a mixture (they give it no property), of a pressure no
// record holds (refused as a pressure), of a property whose record holds everywhere or of one without
// records.
TEST_F(DatabaseFormulaTest, TheTemperaturesTheRecordsCalculateAPropertyBetweenAtAPressure) {
  struct SpanCase {
    const char* sFluid;
    std::int32_t lProperty;
    double dPressPa;
    std::optional<TemperatureSpanK> span;
  };
  constexpr std::int32_t kHeatCap = 18;
  constexpr std::int32_t kViscosity = 20;
  constexpr std::int32_t kVaporPressure = 3;
  for (const SpanCase& c : {
           SpanCase{"AiR", kHeatCap, 987654, TemperatureSpanK{253.15, 353.15}},
           SpanCase{"Testfluid", kViscosity, 150000, TemperatureSpanK{250, 400}},
           SpanCase{"Testfluid", kViscosity, 300000, TemperatureSpanK{300, 400}},
           SpanCase{"Testfluid", kViscosity, 500000, std::nullopt},
           SpanCase{"** Mix [mol %] = 50% N2 + 50% O2", kHeatCap, 987654, std::nullopt},
           SpanCase{"Testfluid", kVaporPressure, 150000, std::nullopt},
           SpanCase{"Polefluid", kHeatCap, 150000, std::nullopt},
       }) {
    SCOPED_TRACE(std::string(c.sFluid) + " " + std::to_string(c.lProperty) + " " +
                 std::to_string(c.dPressPa));
    const auto fluid = NewFluid(c.sFluid);
    const std::optional<TemperatureSpanK> span = fluid->RecordTemperatureSpanK(c.lProperty, c.dPressPa);
    ASSERT_EQ(span.has_value(), c.span.has_value());
    if (span) {
      EXPECT_DOUBLE_EQ(span->dLowest, c.span->dLowest);
      EXPECT_DOUBLE_EQ(span->dHighest, c.span->dHighest);
    }
  }
  // Just beyond the end known, the calculation refuses by that end.
  const auto air = NewFluid("AiR");
  std::string sMethod = "D";
  std::string sPhase;
  EXPECT_EQ(air->CalculateHeatCapJkgK(353.2, 987654, sMethod, sPhase), -1);
  EXPECT_NE(oDebug->GetErrorString().find("must be less than <value>353.15</value>"), std::string::npos)
      << oDebug->GetErrorString();
}

TEST_F(DatabaseFormulaTest, AFluidWithoutFormulaRecordsGivesNoValueAndNoError) {
  const auto polefluid = NewFluid("Polefluid");
  std::string sMethod = "D";
  std::string sPhase;
  EXPECT_EQ(polefluid->CalculateDensityKgm3(300, 100000, sMethod, sPhase), -1);
  EXPECT_EQ(sMethod, "N");
  // Its molar mass item is missing: no value, and the run-time error is not left held.
  EXPECT_EQ(polefluid->CalculateMolMassKgMol(sMethod), -1);
  EXPECT_EQ(sMethod, "N");
  EXPECT_EQ(oDebug->GetErrorNumber(), 0);
}

}  // namespace
}  // namespace KVNFluid2::testing
