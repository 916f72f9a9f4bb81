// The unit object over the sample standards data: defaults, conversions towards and from the base
// unit by the record alone, gauge pressures with the caller's atmosphere, flow norms, conditions.
#include "fluidobject/unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "automation/conversions.h"
#include "tests/fluidobject/oxal3_test_environment.h"

namespace Oxal3 {
namespace {

// Changes to the sample data have to be made before NewUnit, since the catalogue reads a unit's
// record once it is needed and would not see a later change.
class UnitTest : public testing::Oxal3Test {
 protected:
  // Sets a unit's factors (by its code in the sample data) before the catalogue reads them.
  void SetFactors(int code, double dMultiply, double dDivide, double dOffset) const {
    // Type codes 1, 2 and 3 hold the multiplier, the divisor and the offset. The exponent is set
    // to 0 so that the stored value counts as it stands. std::to_string writes six decimals, so a
    // factor with more digits is stored rounded: 0.06894757293168 becomes 0.068948.
    const std::string where =
        " WHERE CompTypeCode = 500 AND CompCode = " + std::to_string(code) + " AND DoubleTypeCode = ";
    ChangeStandards("UPDATE comp_tblDouble SET DoubleValue = " + std::to_string(dMultiply) +
                    ", DoubleExponent = 0" + where + "1; UPDATE comp_tblDouble SET DoubleValue = " +
                    std::to_string(dDivide) + ", DoubleExponent = 0" + where +
                    "2; UPDATE comp_tblDouble SET DoubleValue = " + std::to_string(dOffset) +
                    ", DoubleExponent = 0" + where + "3;");
  }
  std::shared_ptr<Unit> NewUnit() {
    // The factory is kept in the fixture so that it lives as long as the test's unit and can be
    // used to terminate it.
    factory_ = NewFactory();
    auto unit = factory_->NewUnit();
    EXPECT_NE(unit, nullptr);
    return unit;
  }
  // The unit's conversion of the value, with the text it returned.
  static std::pair<double, std::string> Converted(Unit& unit, const std::string& sUnit, double dValue,
                                                  bool bToBase) {
    // ConvertUnit changes the value in place and returns a text that is empty on success. The
    // value is this function's own copy, so the caller gets the outcome as a pair. untPressure is
    // passed for temperatures and flows too; the record found by the unit's name decides the
    // conversion.
    std::string sText = unit.ConvertUnit(sUnit, dValue, bToBase, untPressure);
    return {dValue, sText};
  }

  std::shared_ptr<Application> factory_;
};

TEST_F(UnitTest, ANewUnitHoldsTheDefaultConditions) {
  const auto unit = NewUnit();
  EXPECT_EQ(unit->dTemperature(), 0);
  EXPECT_EQ(unit->sTempUnit(), "°C");
  EXPECT_EQ(unit->dPressure(), 1);
  EXPECT_EQ(unit->sPressUnit(), "atm (a)");
  EXPECT_EQ(unit->sVolumeFlowUnit(), "l/h");
  EXPECT_FALSE(unit->bAsk());
  EXPECT_EQ(unit->sError(), "");
  EXPECT_EQ(unit->unVolumeFlow(), automation::Variant("Volume flow"));
  // Moves three of the conditions away from their defaults, so that the checks after
  // SetDefaultConditions can tell a real reset from values that never changed.
  unit->dTemperature(5);
  unit->sPressUnit("bar (a)");
  unit->sVolumeFlowUnit("m3/h");
  unit->SetDefaultConditions();
  EXPECT_EQ(unit->dTemperature(), 0);
  EXPECT_EQ(unit->sPressUnit(), "atm (a)");
  EXPECT_EQ(unit->sVolumeFlowUnit(), "l/h");
}

TEST_F(UnitTest, ConvertsByTheRecordAloneInBothDirections) {
  SetFactors(103, 9, 5, 32);  // °F as a record that multiplies before it divides and adds
  const auto unit = NewUnit();
  struct Case {
    const char* sUnit;
    double dValue;
    bool bToBase;
    double dResult;
  };
  // Towards the base the value is multiplied, divided and then offset: 100 * 9 / 5 + 32 = 212 with
  // the altered °F record. Away from it the steps are undone in reverse: (212 - 32) * 5 / 9 = 100.
  // The base is bar absolute for pressures and kelvin for temperatures, so 2 bar (g) gives 2 +
  // 1.01325 = 3.01325.
  const Case cases[] = {
      {"°F", 100, true, 212},         {"°F", 212, false, 100},      {"Pa (a)", 101325, true, 1.01325},
      {"°C", 20, true, 293.15},       {"K", 293.15, false, 293.15}, {"bar (g)", 2, true, 3.01325},
      {"bar (g)", 3.01325, false, 2}, {"mbar (a)", 1, false, 1000}, {"hPa (a)", 1013.25, true, 1.01325},
      {"atm (a)", 1, true, 1.01325},  {"ln/min", 60000, true, 1},   {"kg/h", 1, false, 3600},
  };
  for (const Case& c : cases) {
    const auto [dValue, sText] = Converted(*unit, c.sUnit, c.dValue, c.bToBase);
    EXPECT_EQ(sText, "") << c.sUnit;
    // The tolerance is relative, because the expected results range from 1 to 3600. It needs
    // results above zero.
    EXPECT_NEAR(dValue, c.dResult, 1e-12 * c.dResult) << c.sUnit;
  }
}

TEST_F(UnitTest, GaugePressuresTakeTheCallersAtmosphereAboveZero) {
  const auto unit = NewUnit();
  struct Case {
    const char* sUnit;
    double dValue;
    bool bToBase;
    automation::Variant atmosphere;
    double dResult;
  };
  // An atmosphere above zero replaces the record's offset: 2 + 0.95 = 2.95, and back 2.95 - 0.95 =
  // 2. With -1, 0 or an empty variant the record's 1.01325 stays in force. An absolute unit
  // ignores the argument, so 2 bar (a) remains 2.
  const Case cases[] = {
      {"bar (g)", 2, true, automation::Variant(-1.0), 3.01325},
      {"bar (g)", 2, true, 0.95, 2.95},
      {"bar (g)", 2, true, -1.0, 3.01325},
      {"bar (g)", 2, true, 0.0, 3.01325},
      {"bar (g)", 2, true, automation::Variant(), 3.01325},
      {"bar (g)", 3.01325, false, -1.0, 2},
      {"bar (g)", 2.95, false, 0.95, 2},
      {"bar (a)", 2, true, 0.95, 2},
  };
  for (const Case& c : cases) {
    double dValue = c.dValue;
    EXPECT_EQ(unit->ConvertPressUnit(c.sUnit, dValue, c.bToBase, c.atmosphere), "") << c.sUnit;
    EXPECT_NEAR(dValue, c.dResult, 1e-12) << c.sUnit << " " << automation::CStr(c.atmosphere);
  }
  // Leaving the argument out must act like an atmosphere that is not above zero.
  double dDefault = 2;
  EXPECT_EQ(unit->ConvertPressUnit("bar (g)", dDefault, true), "");
  EXPECT_NEAR(dDefault, 3.01325, 1e-12);
  // ConvertUnit keeps the record's offset whatever the atmosphere is.
  EXPECT_NEAR(Converted(*unit, "bar (g)", 2, true).first, 3.01325, 1e-12);
}

TEST_F(UnitTest, AFactorThatWouldDivideByZeroIsAnErrorAndLeavesTheValue) {
  SetFactors(3, 0.06894757293168, 0, 0);  // psi (a) dividing by zero
  SetFactors(9, 0, 760, 0);               // torr (a) multiplying by zero
  const auto unit = NewUnit();
  struct Case {
    const char* sUnit;
    bool bToBase;
    const char* sText;
  };
  // A divisor of 0 is refused in both directions, although away from the base it would only
  // multiply. A multiplier of 0 is refused only away from the base, where the value is divided by
  // it; the message names the factor concerned.
  const Case cases[] = {
      {"psi (a)", true, "Could not divide by zero (dDivide of [psi (a)])."},
      {"psi (a)", false, "Could not divide by zero (dDivide of [psi (a)])."},
      {"torr (a)", false, "Could not divide by zero (dMultiply of [torr (a)])."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Converted(*unit, c.sUnit, 7, c.bToBase), std::make_pair(7.0, std::string(c.sText))) << c.sUnit;
    double dValue = 7;
    // The pressure conversion must refuse with the same text even when the caller gives an
    // atmosphere, since that replaces the offset and not the factors.
    EXPECT_EQ(unit->ConvertPressUnit(c.sUnit, dValue, c.bToBase, 0.95), c.sText);
    EXPECT_EQ(dValue, 7);
  }
  // Towards the base a multiplier of 0 divides by nothing.
  EXPECT_EQ(Converted(*unit, "torr (a)", 7, true), std::make_pair(0.0, std::string()));
}

TEST_F(UnitTest, AnUnknownUnitOrAnOverflowReturnsItsTextAndLeavesTheValue) {
  const auto unit = NewUnit();
  const auto [dValue, sText] = Converted(*unit, "furlong", 7, true);
  EXPECT_EQ(dValue, 7);
  EXPECT_TRUE(sText.starts_with("Could not find FBUnit 'furlong")) << sText;
  double dPressure = 7;
  EXPECT_EQ(unit->ConvertPressUnit("furlong", dPressure, true, 0.95), sText);
  EXPECT_EQ(dPressure, 7);
  std::int32_t lFlowNorm = 5;
  EXPECT_EQ(unit->GetFlowNorm("furlong", lFlowNorm), sText);
  // The norm is overwritten even though the call fails. -70 is what a type code of 0 gives, (0 -
  // 700) / 10, so a caller must read the text before using the norm.
  EXPECT_EQ(lFlowNorm, -70);
  // Scaling 1e300 from the base to microlitres per minute passes the largest double, about
  // 1.8e308. The conversion must report this and leave the input as it was, not hand back
  // infinity.
  const auto [dHuge, sOverflow] = Converted(*unit, "ul/min", 1e300, false);
  EXPECT_EQ(dHuge, 1e300);
  EXPECT_NE(sOverflow.find("Overflow"), std::string::npos) << sOverflow;
}

TEST_F(UnitTest, KeepsOneRecordPerKnownUnitUntilItEnds) {
  // The unit records started or ended so far.
  const std::regex unitRecord(R"(\.oUnit3[0-9]+$)");
  const auto records = [&](const char* sWhat) {
    const auto paths = TreePaths(sWhat);
    return std::count_if(paths.begin(), paths.end(),
                         [&](const std::string& path) { return std::regex_search(path, unitRecord); });
  };
  auto unit = NewUnit();
  std::string sUnknown;
  // Each round asks for °C, bar (g) and ln/min through three different members. Three rounds make
  // nine requests for known units, yet the log may show only three records, one for each unit.
  for (int i = 0; i < 3; ++i) {
    const auto [dKelvin, sText] = Converted(*unit, "°C", 20, true);
    EXPECT_EQ(sText, "");
    EXPECT_NEAR(dKelvin, 293.15, 1e-12);
    double dPressure = 2;
    EXPECT_EQ(unit->ConvertPressUnit("bar (g)", dPressure, true, 0.95), "");
    EXPECT_NEAR(dPressure, 2.95, 1e-12);
    std::int32_t lFlowNorm = 0;
    EXPECT_EQ(unit->GetFlowNorm("ln/min", lFlowNorm), "");
    EXPECT_EQ(lFlowNorm, 1);
    // A unit the catalogue does not know is asked for again and answers the same each time.
    const auto [dValue, sFurlong] = Converted(*unit, "furlong", 7, true);
    EXPECT_EQ(dValue, 7);
    EXPECT_FALSE(sFurlong.empty());
    // The first round has no earlier text to compare with. From the second on, the answer for the
    // unknown unit must equal the one before it.
    if (i > 0) {
      EXPECT_EQ(sFurlong, sUnknown);
    }
    sUnknown = sFurlong;
  }
  EXPECT_EQ(records("Init"), 3);
  // No record may end while the unit lives, because later conversions use it again. Terminating
  // the unit then ends all three.
  EXPECT_EQ(records("Term"), 0);
  factory_->TerminateUnit(unit);
  EXPECT_EQ(records("Term"), 3);
}

TEST_F(UnitTest, TheFlowNormIsTheTypeCodeLess700InTensTruncatedTowardZero) {
  // Integer division cuts towards zero, so 695 and 691 give 0 like 700, where rounding down would
  // give -1. On the other side 729 gives 29 / 10 = 2. Codes far below 700 give large negative
  // norms, such as (100 - 700) / 10 = -60.
  const std::pair<std::int32_t, std::int32_t> norms[] = {{700, 0}, {695, 0}, {691, 0},   {715, 1}, {729, 2},
                                                         {735, 3}, {740, 4}, {100, -60}, {0, -70}};
  for (const auto& [lCode, lNorm] : norms) EXPECT_EQ(Unit::FlowNormOf(lCode), lNorm) << lCode;
  const auto unit = NewUnit();
  const std::pair<const char*, std::int32_t> units[] = {{"kg/h", 0}, {"ln/min", 1},    {"ls/min", 2},
                                                        {"l/h", 3},  {"bar (a)", -60}, {"°C", -50}};
  for (const auto& [sUnit, lNorm] : units) {
    // 99 is not among the expected norms, so a call that left the variable alone would be noticed.
    std::int32_t lFlowNorm = 99;
    EXPECT_EQ(unit->GetFlowNorm(sUnit, lFlowNorm), "") << sUnit;
    EXPECT_EQ(lFlowNorm, lNorm) << sUnit;
  }
}

TEST_F(UnitTest, CheckConditionsSetsNormalAndStandardConditionsOnly) {
  const auto unit = NewUnit();
  struct Case {
    std::int32_t lFlowNorm;
    bool bResult;
    double dTemperature;
    double dPressure;
    const char* sPressUnit;
  };
  // Norm 1 sets 0 °C and norm 2 sets 20 °C, both at 1013.25 hPa (a). Norm 3 is accepted but leaves
  // the caller's conditions in place, while 0 and -1 are refused and change nothing either.
  const Case cases[] = {{3, true, 5, 2, "bar (a)"},
                        {0, false, 5, 2, "bar (a)"},
                        {-1, false, 5, 2, "bar (a)"},
                        {2, true, 20, 1013.25, "hPa (a)"},
                        {1, true, 0, 1013.25, "hPa (a)"}};
  for (const Case& c : cases) {
    // Conditions are set afresh in each pass, as the cases for norms 1 and 2 overwrite them.
    unit->dTemperature(5);
    unit->sTempUnit("K");
    unit->dPressure(2);
    unit->sPressUnit("bar (a)");
    std::int32_t lFlowNorm = c.lFlowNorm;
    EXPECT_EQ(unit->CheckConditions(lFlowNorm), c.bResult) << c.lFlowNorm;
    EXPECT_EQ(unit->dTemperature(), c.dTemperature) << c.lFlowNorm;
    // 5 marks untouched conditions, since neither norm sets that temperature. Where it is still
    // there the unit must still be K as well.
    EXPECT_EQ(unit->sTempUnit(), c.dTemperature == 5 ? "K" : "°C") << c.lFlowNorm;
    EXPECT_EQ(unit->dPressure(), c.dPressure) << c.lFlowNorm;
    EXPECT_EQ(unit->sPressUnit(), c.sPressUnit) << c.lFlowNorm;
  }
}

}  // namespace
}  // namespace Oxal3
