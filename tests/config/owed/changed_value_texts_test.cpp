// How the question "Fluidset changed" tells a value beside the one the program kept: a number as the
// boxes show it, and a table by the one element that differs or by how many differ, never as a run
// of elements on one line.
#include "config/owed/changed_value_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/config/owed/with_decimal_point.h"

namespace KVNFluidConfigDLL {
namespace {

using KVNDataClassic::FluidSet;

// Builds one side of a comparison: a fluidset in which nothing but the curve is filled in, its
// points added in the order given. An empty list leaves it without points, which the case
// AnEmptyCurve needs.
FluidSet WithCurve(const std::vector<std::pair<double, double>>& points) {
  FluidSet oFluidSet;
  std::string sWarning;
  for (const auto& [dX, dY] : points) oFluidSet.AddLUTElement(dX, dY, sWarning);
  return oFluidSet;
}

// One difference between two curves. `held` is what the fluidset holds now and `kept` what the
// program kept, in the order ChangedValueText takes them; swapped, the sentence would tell the two
// sides the wrong way round. `sTold` is compared as a whole, punctuation included.
struct TableCase {
  const char* sName;
  std::vector<std::pair<double, double>> held;
  std::vector<std::pair<double, double>> kept;
  std::string sTold;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the struct; a failing case is then printed by its name instead of by its raw bytes.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.sName; }

// WithParamInterface and not TestWithParam: WithDecimalPoint is itself a test fixture, as the
// TEST_F cases below show, and TestWithParam would bring in a second ::testing::Test base.
class ChangedValueTextTest : public WithDecimalPoint, public ::testing::WithParamInterface<TableCase> {};

TEST_P(ChangedValueTextTest, TellsTheCurveInOneLineBesideWhatTheProgramKept) {
  const TableCase& c = GetParam();
  // "look-up table" selects the curve as one value although two parameters hold it, so a single
  // call has to tell x and y together.
  EXPECT_EQ(ChangedValueText(WithCurve(c.held), WithCurve(c.kept), "look-up table"), c.sTold);
}

// What every expected line of the curve starts with. A single differing point follows after a
// comma, a count after a colon. Cases wrap it in std::string because two character pointers cannot
// be joined with +.
constexpr const char* kCurve = "parameter 227 (LookX), parameter 228 (LookY)";

// Three forms are expected. One differing point is told with its values and counted from 1, so the
// second pair is "point 2"; a point only the fluidset holds stands against "none". Several
// differences at equal length are counted: 2 of 3. At other lengths both lengths come first, then
// the differences within the shorter one: in ALongerCurve, 4 against 2 points, (0, 0) is alike and
// (0.4, 0.3) differs from (1, 1), so 1 of 2. With an empty curve no points are shared and that
// last part is left out.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfDifference, ChangedValueTextTest,
    ::testing::Values(
        TableCase{"OnePoint",
                  {{0, 0}, {0.5, 0.25}, {1, 1}},
                  {{0, 0}, {0.5, 0.5}, {1, 1}},
                  std::string(kCurve) + ", point 2: x 0.5, y 0.25 where the program kept x 0.5, y 0.5"},
        TableCase{"OnePointMore",
                  {{0, 0}, {1, 1}},
                  {{0, 0}},
                  std::string(kCurve) + ", point 2: x 1, y 1 where the program kept none"},
        TableCase{"EveryPointButTheFirst",
                  {{0, 0}, {0.5, 0.3}, {1, 1.2}},
                  {{0, 0}, {0.5, 0.5}, {1, 1}},
                  std::string(kCurve) + ": 2 of the 3 points it holds differ from the 3 the program kept"},
        // Of another length, each table is counted, and of the points both hold, those that differ.
        TableCase{
            "ALongerCurve",
            {{0, 0}, {0.4, 0.3}, {0.8, 0.9}, {1, 1.2}},
            {{0, 0}, {1, 1}},
            std::string(kCurve) +
                ": it holds 4 points where the program kept 2, and 1 of the 2 points both hold differs"},
        TableCase{
            "AShorterCurve",
            {{0, 0}, {1, 1}},
            {{0, 0}, {0.3, 0.2}, {0.6, 0.5}, {1, 1.2}},
            std::string(kCurve) +
                ": it holds 2 points where the program kept 4, and 1 of the 2 points both hold differs"},
        TableCase{
            "AShorterCurveAlikeWhereBothHoldPoints",
            {{0, 0}, {0.3, 0.2}},
            {{0, 0}, {0.3, 0.2}, {0.6, 0.5}, {1, 1.2}},
            std::string(kCurve) +
                ": it holds 2 points where the program kept 4, and none of the 2 points both hold differs"},
        TableCase{"OnePointWhereTheProgramKeptMore",
                  {{0, 0}},
                  {{0, 0}, {0.6, 0.5}, {1, 1.2}},
                  std::string(kCurve) +
                      ": it holds 1 point where the program kept 3, and the point both hold is alike"},
        TableCase{"AnEmptyCurve",
                  {},
                  {{0, 0}, {0.6, 0.5}, {1, 1.2}},
                  std::string(kCurve) + ": it holds 0 points where the program kept 3"}),
    [](const auto& info) { return std::string(info.param.sName); });

// The capacity unit types as a gas instrument holds them, at normal conditions.
FluidSet WithCapUnitTypes() {
  FluidSet oFluidSet;
  // After the name come density, temperature and pressure, in that order, as the expected texts
  // below confirm: 1.293 is told in kg/m3 and 1.01325 in bar (a). Only this type has a density
  // other than 0.
  oFluidSet.SetCapUnitType("Volume Flow", 1.293, 0, 1.01325);
  oFluidSet.SetCapUnitType("Pressure A", 0, 0, 1.01325);
  oFluidSet.SetCapUnitType("Pressure G", 0, 0, 1.01325);
  return oFluidSet;
}

// `change` is applied to the held side only. `sParameters` is the naming alone and `sTold` the
// whole line, which starts with that same naming in each case.
struct CapUnitTypesCase {
  const char* sName;
  void (*change)(FluidSet&);
  std::string sParameters;
  std::string sTold;
};

void PrintTo(const CapUnitTypesCase& c, std::ostream* os) { *os << c.sName; }

class CapUnitTypesTextTest : public WithDecimalPoint,
                             public ::testing::WithParamInterface<CapUnitTypesCase> {};

TEST_P(CapUnitTypesTextTest, TellsTheOneValueThatDiffersAsThatValue) {
  const CapUnitTypesCase& c = GetParam();
  // Both sides start from the same table, so whatever `c.change` sets is the only difference the
  // texts can tell.
  const FluidSet kept = WithCapUnitTypes();
  FluidSet held = WithCapUnitTypes();
  c.change(held);
  // The naming and the full line come from two functions and are checked apart, so that they
  // cannot drift into naming different parameters for the same difference.
  EXPECT_EQ(ChangedValueParameters(held, kept, "capacity unit types"), c.sParameters);
  EXPECT_EQ(ChangedValueText(held, kept, "capacity unit types"), c.sTold);
}

// A single differing value is told with its type, both numbers and the unit. As soon as two values
// differ, only the parameters are named and the line ends in "other values than the program kept".
// A type name the kept table lacks is told by the name parameter 244 alone, though its pressure of
// 1.01325 is new to the table too.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfDifference, CapUnitTypesTextTest,
    ::testing::Values(
        CapUnitTypesCase{"OnePressure", [](FluidSet& o) { o.SetCapUnitType("Pressure G", 0, 0, 2); },
                         "parameter 246 (CapUnitTypePressure) of \"Pressure G\"",
                         "parameter 246 (CapUnitTypePressure) of \"Pressure G\": 2 bar (a) where the program "
                         "kept 1.01325 bar (a)"},
        CapUnitTypesCase{
            "OneDensity", [](FluidSet& o) { o.SetCapUnitType("Volume Flow", 1.25, 0, 1.01325); },
            "parameter 170 (CapUnitTypeDensity) of \"Volume Flow\"",
            "parameter 170 (CapUnitTypeDensity) of \"Volume Flow\": 1.25 kg/m3 where the program "
            "kept 1.293 kg/m3"},
        CapUnitTypesCase{"TwoPressures",
                         [](FluidSet& o) {
                           // The same parameter differs in two types: 246 is expected once,
                           // without a type name, since neither type alone would describe the
                           // change.
                           o.SetCapUnitType("Pressure A", 0, 0, 2);
                           o.SetCapUnitType("Pressure G", 0, 0, 2);
                         },
                         "parameter 246 (CapUnitTypePressure)",
                         "parameter 246 (CapUnitTypePressure): other values than the program kept"},
        CapUnitTypesCase{"ATemperatureAndAPressure",
                         [](FluidSet& o) { o.SetCapUnitType("Pressure A", 0, 20, 2); },
                         "parameter 245 (CapUnitTypeTemperature), parameter 246 (CapUnitTypePressure)",
                         "parameter 245 (CapUnitTypeTemperature), parameter 246 (CapUnitTypePressure): other "
                         "values than the program kept"},
        CapUnitTypesCase{"AnotherType", [](FluidSet& o) { o.SetCapUnitType("Pressure D", 0, 0, 1.01325); },
                         "parameter 244 (CapUnitTypeName)",
                         "parameter 244 (CapUnitTypeName): other values than the program kept"}),
    [](const auto& info) { return std::string(info.param.sName); });

// A value of the fluidset that the parameter table reaches by number only is named by what it holds,
// as every other.
TEST_F(WithDecimalPoint, NamesAValueOfAParameterReachedByNumberOnly) {
  FluidSet held;
  FluidSet kept;
  // Each value is set on both sides to different numbers, because a value that is alike would
  // leave nothing to tell.
  held.lFluidNrPrimary = 3;
  kept.lFluidNrPrimary = 1;
  held.dCapMinValve = 0.25;
  kept.dCapMinValve = 0.5;
  held.dCapMaxValve = 2;
  kept.dCapMaxValve = 1;
  EXPECT_EQ(ChangedValueText(held, kept, "lFluidNrPrimary"),
            "parameter 342 (FluidNrPrimary): 3 where the program kept 1");
  // No capacity unit is set on either side here, so the bare numbers are expected; the case
  // ValveRange below tells dCapMaxValve with its unit.
  EXPECT_EQ(ChangedValueText(held, kept, "dCapMinValve"),
            "parameter 357 (CapacityMinimumValve): 0.25 where the program kept 0.5");
  EXPECT_EQ(ChangedValueText(held, kept, "dCapMaxValve"),
            "parameter 358 (CapacityMaximumValve): 2 where the program kept 1");
  held.sInfo = "QQIQQQQQ";
  kept.sInfo = "QQSQQQQQ";
  EXPECT_TRUE(ChangedValueText(held, kept, "sInfo").starts_with("parameter 345 (FluidPropertyCalcWord), "));
}

// Each value is told with its unit as the windows show it: the fixed unit of a condition or a
// physical property, the fluidset's capacity unit for its capacities (each beside its own fluidset's
// unit); the property-method word by the calculation methods of its places that differ.
struct UnitCase {
  const char* sName;
  // The name of the value in the record. It has to be the field that `hold` changes, or the text
  // would be asked about a value that is alike on both sides.
  const char* sValue;
  // Gets both sides, unlike `change` above, so that a case can also choose what the program kept.
  void (*hold)(FluidSet& held, FluidSet& kept);
  std::string sTold;
};
void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.sName; }

class ValueWithUnitTest : public WithDecimalPoint, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(ValueWithUnitTest, TellsTheValueAsTheWindowsShowIt) {
  const UnitCase& c = GetParam();
  FluidSet held;
  FluidSet kept;
  // Set before `c.hold`, so that a case can replace the unit of one side, as CapacityInAnotherUnit
  // does.
  held.sCapUnit = kept.sCapUnit = "ln/min";
  c.hold(held, kept);
  EXPECT_EQ(ChangedValueText(held, kept, c.sValue), c.sTold);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfValue, ValueWithUnitTest,
    ::testing::Values(
        UnitCase{"Capacity", "dCapacity",
                 [](FluidSet& h, FluidSet& k) {
                   h.dCapacity = 0.6;
                   k.dCapacity = 1.5;
                 },
                 "parameter 21 (Capacity): 0.6 ln/min where the program kept 1.5 ln/min"},
        UnitCase{"CapacityInAnotherUnit", "dCapacity",
                 [](FluidSet& h, FluidSet& k) {
                   // 90 ln/h is the same flow as 1.5 ln/min (90 / 60 = 1.5). Nothing is converted:
                   // each number is told as stored, beside the unit of its own fluidset.
                   h.dCapacity = 90;
                   h.sCapUnit = "ln/h";
                   k.dCapacity = 1.5;
                 },
                 "parameter 21 (Capacity): 90 ln/h where the program kept 1.5 ln/min"},
        UnitCase{"ValveRange", "dCapMaxValve",
                 [](FluidSet& h, FluidSet& k) {
                   h.dCapMaxValve = 1.86962;
                   k.dCapMaxValve = 1.8855;
                 },
                 "parameter 358 (CapacityMaximumValve): 1.86962 ln/min where the program kept 1.8855 ln/min"},
        UnitCase{"UpstreamPressure", "dPup",
                 [](FluidSet& h, FluidSet& k) {
                   // A pressure has its fixed unit: the ln/min that both sides carry must not show
                   // up here.
                   h.dPup = 4;
                   k.dPup = 5;
                 },
                 "parameter 178 (Pupstream): 4 bar (a) where the program kept 5 bar (a)"},
        UnitCase{"Temperature", "dFluidTemp",
                 [](FluidSet& h, FluidSet& k) {
                   h.dFluidTemp = 25;
                   k.dFluidTemp = 20;
                 },
                 "parameter 181 (FluidTemperature): 25 °C where the program kept 20 °C"},
        UnitCase{"HeatCapacity", "dHeatCap",
                 [](FluidSet& h, FluidSet& k) {
                   h.dHeatCap = 520;
                   k.dHeatCap = 1040;
                 },
                 "parameter 250 (HeatCap): 520 J/kg·K where the program kept 1040 J/kg·K"},
        UnitCase{"Conductivity", "dThermCond",
                 [](FluidSet& h, FluidSet& k) {
                   // The two numbers take different forms in one line: 0.0177 is expected as
                   // 1.77E-2, while 0.026 stays a plain decimal.
                   h.dThermCond = 0.0177;
                   k.dThermCond = 0.026;
                 },
                 "parameter 251 (ThermCond): 1.77E-2 W/m·K where the program kept 0.026 W/m·K"},
        UnitCase{"Viscosity", "dVisco",
                 [](FluidSet& h, FluidSet& k) {
                   h.dVisco = 1.8e-5;
                   k.dVisco = 2.2e-5;
                 },
                 "parameter 252 (Viscosity): 1.8E-5 Pa·s where the program kept 2.2E-5 Pa·s"},
        UnitCase{"ControllerSpeedHasNone", "dKspeed",
                 [](FluidSet& h, FluidSet& k) {
                   // The capacity unit is set here as well, yet the controller speed has to be
                   // told as a bare number.
                   h.dKspeed = 2;
                   k.dKspeed = 1;
                 },
                 "parameter 254 (Kspeed): 2 where the program kept 1"},
        UnitCase{
            "CalculationMethods", "sInfo",
            [](FluidSet& h, FluidSet& k) {
              h.sInfo = "QSSSQIII";
              k.sInfo = "QISSQSII";
            },
            "parameter 345 (FluidPropertyCalcWord), the calculation methods: the heat capacity specified, "
            "the custom density calculated by the instrument where the program kept the heat capacity "
            "calculated by the instrument, the custom density specified"},
        UnitCase{
            "EveryMethodLetter", "sInfo",
            [](FluidSet& h, FluidSet& k) {
              h.sInfo = "SAFDNQIS";
              k.sInfo = "IIIIIIIQ";
            },
            "parameter 345 (FluidPropertyCalcWord), the calculation methods: the density and the standard "
            "density specified, the heat capacity approximated, the viscosity from the fluid-property "
            "library, the thermal conductivity by the database formula, the actual density not available, "
            "the custom density by the first method that gives it where the program kept the density, the "
            "heat capacity, the viscosity, the thermal conductivity, the actual density and the custom "
            "density calculated by the instrument, the standard density by the first method that gives "
            "it"}),
    [](const auto& info) { return std::string(info.param.sName); });

// A raw word of 16 bits is told as the instrument's parameter list shows it, its flag in bit 15 no
// sign; the mixture's volume conditions with their units.
TEST_F(WithDecimalPoint, TellsARawWordAsTheParameterListShowsIt) {
  // The 0 and -1 say that the word belongs to no row; a word of a mixture row carries its index
  // parameter and row number there instead.
  const KeptFluidsetWords::Word rangeWord{343, 0, -1, RawWord(automation::Variant(std::int16_t{0}))};
  // As a signed 16-bit number, bit 15 alone is -32768; read without a sign the same bits are
  // 32768, the number expected here.
  EXPECT_EQ(ChangedWordText(rangeWord, RawWord(automation::Variant(static_cast<std::int16_t>(-32768)))),
            "parameter 343 (RangeMethod): 32768 where the program kept 0");
  // A raw word has no field of the fluidset behind it, so its name and its unit have to follow
  // from the parameter number 347.
  const KeptFluidsetWords::Word temperature{347, 0, -1, RawWord(automation::Variant(20.0F))};
  EXPECT_EQ(ChangedWordText(temperature, RawWord(automation::Variant(25.0F))),
            "parameter 347 (MixVolumeTemperature): 25 °C where the program kept 20 °C");
}

}  // namespace
}  // namespace KVNFluidConfigDLL
