// Conversions of the standards unit catalogue over the sample units: through the base units, the
// flow, pressure and 120 rules, its warnings with an empty result, and a round trip between every
// two units of a type.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "tests/catalogues/units3/units3_test_environment.h"

namespace KVNUnit3::testing {
namespace {

constexpr double kUntouched = -999.0;

TEST_F(Unit3Test, ConvertsThroughTheBaseUnitOfTheType) {
  struct Case {
    double dValue;
    const char* sFrom;
    const char* sTo;
    double dConvValFrom;
    double dConvValTo;
    double dExpected;
  };
  const std::vector<Case> cases{
      {1, "bar (g)", "bar (a)", 0, 0, 2.01325},
      {1, "bar (a)", "bar(g)", 0, 0, -0.01325},
      {14.5, "psi (a)", "kPa (a)", 0, 0, 14.5 * 6.894757293168},
      {250, "Pa (d)", "mbar(d)", 0, 0, 2.5},
      {-40, "°C", "°F", 0, 0, -40},
      {300, "K", "°C", 0, 0, 26.85},
      {1.5, "kg/min", "g/s", 0, 0, 25},
      {3.6, "kg/h", "ln/min", 0, 1.25, 48},
      {48, "ln/min", "kg/h", 1.25, 0, 3.6},
      {48, "ln/min", "mls/min", 1.25, 1.2, 50000},
      {1, "m3/h", "kg/h", 998.2, 1, 998.2},
      {2, "h", "min", 0, 0, 120},
  };
  for (const Case& c : cases) {
    double dValueTo = kUntouched;
    std::string sWarning;
    EXPECT_EQ(app->ConvertUnit(c.dValue, c.sFrom, c.sTo, dValueTo, sWarning, c.dConvValFrom, c.dConvValTo),
              "");
    EXPECT_EQ(sWarning, "") << c.sFrom << " to " << c.sTo;
    EXPECT_NEAR(dValueTo, c.dExpected, 1e-12 * std::fabs(c.dExpected)) << c.sFrom << " to " << c.sTo;
  }
}

TEST_F(Unit3Test, HandsABaseValueThroughBitForBit) {
  const double value = 0.1 + 0.2;
  double dValueTo = kUntouched;
  std::string sWarning;
  EXPECT_EQ(app->ConvertUnit(value, "kg/s", "kg/s", dValueTo, sWarning), "");
  EXPECT_EQ(dValueTo, value);
}

TEST_F(Unit3Test, WarnsOfWhatTheTypeRulesRefuseAndConvertsNothing) {
  struct Case {
    const char* sFrom;
    const char* sTo;
    const char* sWarning;
  };
  const std::vector<Case> cases{
      {"ln/min", "bar (a)", "ConvertUnit: [bar (a)] is not a flow unit"},
      {"bar (d)", "bar (a)", "ConvertUnit: Can't convert [bar (d)] to another pressure type."},
      {"mbar (a)", "Pa (d)", "ConvertUnit: Can't convert [Pa (d)] to another pressure type."},
      {"bar (g)", "K", "ConvertUnit: [K] is not a pressure unit"},
      {"°C", "bar (a)", "ConvertUnit: Can't convert [°C] to [bar (a)]."},
      {"kg/m3", "kg/s", "ConvertUnit: Can't convert [kg/m3] to [kg/s]."},
  };
  for (const Case& c : cases) {
    double dValueTo = kUntouched;
    std::string sWarning;
    EXPECT_EQ(app->ConvertUnit(5, c.sFrom, c.sTo, dValueTo, sWarning), "");
    EXPECT_EQ(sWarning, c.sWarning);
    EXPECT_EQ(dValueTo, kUntouched) << c.sFrom << " to " << c.sTo;
  }
  // Two units of the pressure difference convert into each other.
  double dValueTo = kUntouched;
  std::string sWarning;
  EXPECT_EQ(app->ConvertUnit(1, "bar (d)", "mbar (d)", dValueTo, sWarning), "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(dValueTo, 1000);
}

TEST_F(Unit3Test, AWarningBroughtInStopsTheConversion) {
  double dValueTo = kUntouched;
  std::string sWarning = "earlier";
  EXPECT_EQ(app->ConvertUnit(5, "bar (a)", "mbar (a)", dValueTo, sWarning), "");
  EXPECT_EQ(sWarning, "earlier");
  EXPECT_EQ(dValueTo, kUntouched);
  EXPECT_EQ(app->ConvertUnit(5, "bar (a)", "K", dValueTo, sWarning), "");
  EXPECT_EQ(sWarning, "ConvertUnit: [K] is not a pressure unit");
}

TEST_F(Unit3Test, WarnsOfFactorsItCannotDivideBy) {
  ChangeStandards(
      "UPDATE comp_tblDouble SET DoubleValue = 0 WHERE CompTypeCode = 500 AND CompCode = 162 AND "
      "DoubleTypeCode = 2;"
      "UPDATE comp_tblDouble SET DoubleValue = 0 WHERE CompTypeCode = 500 AND CompCode = 164 AND "
      "DoubleTypeCode = 1;");
  struct Case {
    const char* sFrom;
    const char* sTo;
    const char* sWarning;
    double dValueTo;  // the source's base value once that step is done
  };
  const std::vector<Case> cases{
      {"mm", "m", "ConvertUnit: Could not divide by zero (dDivide of [mm]).", kUntouched},
      {"m", "in", "ConvertUnit: Could not divide by zero (dMultiply of [in]).", 5},
      {"m", "mm", "ConvertUnit: Could not divide by zero (dDivide of [mm]).", 5},
  };
  for (const Case& c : cases) {
    double dValueTo = kUntouched;
    std::string sWarning;
    EXPECT_EQ(app->ConvertUnit(5, c.sFrom, c.sTo, dValueTo, sWarning), "");
    EXPECT_EQ(sWarning, c.sWarning);
    EXPECT_EQ(dValueTo, c.dValueTo) << c.sFrom << " to " << c.sTo;
  }
}

TEST_F(Unit3Test, AnUnknownUnitIsAnErrorAndLeavesTheValue) {
  double dValueTo = kUntouched;
  std::string sWarning;
  const std::string sError = app->ConvertUnit(5, "furlong", "m", dValueTo, sWarning);
  EXPECT_EQ(sError.rfind("Could not find FBUnit 'furlong' - ", 0), 0u) << sError;
  EXPECT_EQ(dValueTo, kUntouched);
}

// Every unit there and back through the first unit of its type: each unit's factors in this
// catalogue's records. (Every pair of units of a type makes the round trip in the look-up unit
// catalogue's tests, over the same units and the same conversion.) A unit with an offset (gauge
// pressures, temperatures) carries a value through its base unit next to that offset, so the
// round trip is exact to 1e-12 of the larger of the value and the offsets, both in the unit.
TEST_F(Unit3Test, ARoundTripThroughTheFirstUnitOfTheTypeReturnsTheValue) {
  std::int32_t units = 0;
  for (const char* sType : {"Pressure", "Pressure difference", "Temperature", "Time", "Viscosity", "Length",
                            "Frequency", "Mass Flow", "Normal Volume Flow", "Standard Volume Flow",
                            "Volume Flow", "Mass", "Heat capacity", "Density", "Thermal conductivity"}) {
    std::vector<std::string> asUnits;
    std::vector<std::int32_t> alUnits;
    ASSERT_EQ(app->GetListUnit(sType, asUnits, alUnits), "");
    const auto offset = [&](const std::string& sUnit, double& dPerBaseUnit) {
      const auto unit = Unit(automation::Variant(sUnit));
      const auto value = [&](const char* sKey) {
        return automation::CDbl(unit->oData(automation::Variant(sKey))->vntValue());
      };
      dPerBaseUnit = value("dDivide") / value("dMultiply");
      return std::fabs(value("dOffset"));
    };
    double dFirstPerBaseUnit = 0;
    const double dFirstOffset = offset(asUnits.front(), dFirstPerBaseUnit);
    for (const std::string& sUnit : asUnits) {
      double dPerBaseUnit = 0;
      const double dOffsets = std::max(dFirstOffset, offset(sUnit, dPerBaseUnit));
      const double value = 0.001;
      double there = 0;
      double back = 0;
      std::string sWarning;
      ASSERT_EQ(app->ConvertUnit(value, sUnit, asUnits.front(), there, sWarning), "");
      ASSERT_EQ(app->ConvertUnit(there, asUnits.front(), sUnit, back, sWarning), "");
      ASSERT_EQ(sWarning, "");
      EXPECT_NEAR(back, value, 1e-12 * std::max(value, dOffsets * dPerBaseUnit)) << sUnit;
      ++units;
    }
  }
  EXPECT_GT(units, 100);
}

}  // namespace
}  // namespace KVNUnit3::testing
