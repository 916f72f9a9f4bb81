// Conversions of the look-up unit catalogue over the sample units: through the base units, the
// pressure and flow rules, the findings it raises, a round trip between every two units of a
// type, and the warning renderer of the diagnostics object converting through it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "automation/regional_settings.h"
#include "diagnostics/warning.h"
#include "tests/catalogues/units4/units4_test_environment.h"

namespace KVNUnit4::testing {
namespace {

TEST_F(Unit4Test, ConvertsThroughTheBaseUnitOfTheType) {
  struct Case {
    double dValue;
    const char* sFrom;
    const char* sTo;
    double dFactorFrom;
    double dFactorTo;
    double dExpected;
  };
  const std::vector<Case> cases{
      {1, "bar (g)", "bar (a)", 0, 0, 2.01325},
      {0, "psi (g)", "Pa (a)", 0, 0, 101325},
      {1013.25, "hPa (a)", "atm (a)", 0, 0, 1},
      {760, "torr (a)", "Pa (a)", 0, 0, 101325},
      {250, "Pa (d)", "mbar (d)", 0, 0, 2.5},
      {0, "°C", "K", 0, 0, 273.15},
      {212, "°F", "°C", 0, 0, 100},
      {2, "h", "s", 0, 0, 7200},
      {60, "rpm", "Hz", 0, 0, 1},
      {3.6, "kg/h", "g/s", 0, 0, 1},
      // Flows of other kinds through the densities the caller gives for each side.
      {3.6, "kg/h", "ln/min", 0, 1.25, 48},
      {48, "ln/min", "kg/h", 1.25, 0, 3.6},
      {48, "ln/min", "mls/min", 1.25, 1.2, 50000},
      {60, "l/min", "kg/s", 2, 1, 0.002},
      {1, "kg/s", "kg/s", 1, 1, 1},
  };
  for (const Case& c : cases) {
    const double dValue = app->ConvertUnit(c.dValue, c.sFrom, c.sTo, c.dFactorFrom, c.dFactorTo);
    EXPECT_NEAR(dValue, c.dExpected, 1e-12 * std::fabs(c.dExpected)) << c.sFrom << " to " << c.sTo;
  }
}

TEST_F(Unit4Test, RaisesWhatTheTypeRulesAndTheFactorsRefuse) {
  ChangeLookup(
      "INSERT INTO base_tblComp VALUES (500, 901, 'no divide'), (500, 902, 'no multiply');"
      "INSERT INTO comp_tblCompRev VALUES (500, 901, 0, 'First issue'), (500, 902, 0, 'First issue');"
      "INSERT INTO comp_tblData VALUES (500, 901, 0, 28, 0, 'nd'), (500, 901, 0, 29, 0, '1'),"
      " (500, 901, 0, 30, 0, '0'), (500, 901, 0, 31, 0, '0'), (500, 902, 0, 28, 0, 'nm'),"
      " (500, 902, 0, 29, 0, '0'), (500, 902, 0, 30, 0, '1'), (500, 902, 0, 31, 0, '0');"
      "INSERT INTO base_tblRelation (CompTypeCode1, CompCode1, CompRevCode1, CompTypeCode2, CompCode2, "
      "CompRevCode2) VALUES (500, 901, 0, 510, 500, 0), (500, 902, 0, 510, 500, 0);");
  struct Case {
    const char* sFrom;
    const char* sTo;
    std::int32_t lError;
    const char* sDescription;
  };
  const std::vector<Case> cases{
      {"K", "bar (a)", 1001, "ConvertUnit: Can't convert [K] to [bar (a)]."},
      {"kg/s", "bar (a)", 1002, "ConvertUnit: [bar (a)] is not a flow unit"},
      {"bar (d)", "bar (a)", 1003, "ConvertUnit: Can't convert [bar (d)] to another pressure type."},
      {"bar (g)", "Pa (d)", 1004, "ConvertUnit: Can't convert [Pa (d)] to another pressure type."},
      {"bar (a)", "K", 1005, "ConvertUnit: [K] is not a pressure unit"},
      {"no divide", "m", 1006, "ConvertUnit: Could not divide by zero (dDivide of [no divide])."},
      {"m", "no multiply", 1007, "ConvertUnit: Could not divide by zero (dMultiply of [no multiply])."},
  };
  for (const Case& c : cases) {
    const auto failure = Failure([&] { app->ConvertUnit(1, c.sFrom, c.sTo); });
    ASSERT_TRUE(failure.has_value()) << c.sFrom << " to " << c.sTo;
    EXPECT_EQ(failure->Number(), UserError(c.lError)) << c.sFrom << " to " << c.sTo;
    EXPECT_EQ(failure->Description(), c.sDescription);
    EXPECT_EQ(failure->Source(), "KVNUnit4_Application.ConvertUnit:KVNUnit4");
  }
}

// A unit with an offset (gauge pressures, temperatures) carries a value through its base unit
// next to that offset, so the round trip is exact to 1e-12 of the larger of the value and the
// offsets of both units, both in the first unit.
TEST_F(Unit4Test, ARoundTripBetweenTwoUnitsOfATypeReturnsTheValue) {
  const auto factor = [&](const std::string& sUnit, const char* sKey) {
    return automation::CDbl(app->DeprecatedCreate(automation::Variant(sUnit))->oData(sKey)->vntValue(),
                            automation::InvariantSeparators());
  };
  int pairs = 0;
  for (const std::string& sType : Column("SELECT CompName FROM base_tblComp WHERE CompTypeCode = 510")) {
    const std::vector<std::string> units = app->GetListUnit(sType);
    for (const std::string& a : units) {
      const double dPerBaseUnit = factor(a, "dDivide") / factor(a, "dMultiply");
      for (const std::string& b : units) {
        const double dOffsets = std::max(std::fabs(factor(a, "dOffset")), std::fabs(factor(b, "dOffset")));
        for (const double value : {-17.25, 0.001, 12345.678}) {
          const double back = app->ConvertUnit(app->ConvertUnit(value, a, b), b, a);
          const double scale = std::max(std::fabs(value), dOffsets * dPerBaseUnit);
          EXPECT_NEAR(back, value, 1e-12 * scale) << value << " " << a << " to " << b;
        }
        ++pairs;
      }
    }
  }
  EXPECT_GT(pairs, 1000);
}

TEST_F(Unit4Test, ServesTheWarningRendererAsItsUnitCatalogue) {
  automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
  KVNDebugDLL::Warning renderer;
  renderer.oUnit4App(app);
  renderer.sPressUnit("bar (g)");
  renderer.sTempUnit("°C");
  std::string text = "p <value>101325</value> <unit>Pa (a)</unit>, t <value>300</value> <unit>K</unit>";
  renderer.ProcessWarning(text);
  automation::RegionalSettings::OverrideUser(std::nullopt);
  EXPECT_EQ(text, "p 0 bar (g), t 26.85 °C");
}

}  // namespace
}  // namespace KVNUnit4::testing
