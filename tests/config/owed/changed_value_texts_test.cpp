// How the question "Fluidset changed" tells a value beside the one the program kept: a number as the
// boxes show it, and a table by the one element that differs or by how many differ, never as a run
// of elements on one line.
#include "config/owed/changed_value_texts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/config/owed/with_decimal_point.h"

namespace KVNFluidConfigDLL {
namespace {

using KVNDataClassic::FluidSet;

FluidSet WithCurve(const std::vector<std::pair<double, double>>& points) {
  FluidSet oFluidSet;
  std::string sWarning;
  for (const auto& [dX, dY] : points) oFluidSet.AddLUTElement(dX, dY, sWarning);
  return oFluidSet;
}

struct TableCase {
  const char* sName;
  std::vector<std::pair<double, double>> held;
  std::vector<std::pair<double, double>> kept;
  std::string sTold;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.sName; }

class ChangedValueTextTest : public WithDecimalPoint, public ::testing::WithParamInterface<TableCase> {};

TEST_P(ChangedValueTextTest, TellsTheCurveInOneLineBesideWhatTheProgramKept) {
  const TableCase& c = GetParam();
  EXPECT_EQ(ChangedValueText(WithCurve(c.held), WithCurve(c.kept), "look-up table"), c.sTold);
}

constexpr const char* kCurve = "parameter 227 (LookX), parameter 228 (LookY)";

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
  oFluidSet.SetCapUnitType("Volume Flow", 1.293, 0, 1.01325);
  oFluidSet.SetCapUnitType("Pressure A", 0, 0, 1.01325);
  oFluidSet.SetCapUnitType("Pressure G", 0, 0, 1.01325);
  return oFluidSet;
}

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
  const FluidSet kept = WithCapUnitTypes();
  FluidSet held = WithCapUnitTypes();
  c.change(held);
  EXPECT_EQ(ChangedValueParameters(held, kept, "capacity unit types"), c.sParameters);
  EXPECT_EQ(ChangedValueText(held, kept, "capacity unit types"), c.sTold);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfDifference, CapUnitTypesTextTest,
    ::testing::Values(
        CapUnitTypesCase{"OnePressure", [](FluidSet& o) { o.SetCapUnitType("Pressure G", 0, 0, 2); },
                         "parameter 246 (CapUnitTypePressure) of \"Pressure G\"",
                         "parameter 246 (CapUnitTypePressure) of \"Pressure G\": 2 where the program kept "
                         "1.01325"},
        CapUnitTypesCase{"OneDensity", [](FluidSet& o) { o.SetCapUnitType("Volume Flow", 1.25, 0, 1.01325); },
                         "parameter 170 (CapUnitTypeDensity) of \"Volume Flow\"",
                         "parameter 170 (CapUnitTypeDensity) of \"Volume Flow\": 1.25 where the program kept "
                         "1.293"},
        CapUnitTypesCase{"TwoPressures",
                         [](FluidSet& o) {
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
  held.lFluidNrPrimary = 3;
  kept.lFluidNrPrimary = 1;
  held.dCapMinValve = 0.25;
  kept.dCapMinValve = 0.5;
  held.dCapMaxValve = 2;
  kept.dCapMaxValve = 1;
  EXPECT_EQ(ChangedValueText(held, kept, "lFluidNrPrimary"),
            "parameter 342 (FluidNrPrimary): 3 where the program kept 1");
  EXPECT_EQ(ChangedValueText(held, kept, "dCapMinValve"),
            "parameter 357 (CapacityMinimumValve): 0.25 where the program kept 0.5");
  EXPECT_EQ(ChangedValueText(held, kept, "dCapMaxValve"),
            "parameter 358 (CapacityMaximumValve): 2 where the program kept 1");
  held.sInfo = "QQIQQQQQ";
  kept.sInfo = "QQSQQQQQ";
  EXPECT_TRUE(ChangedValueText(held, kept, "sInfo").starts_with("parameter 345 (FluidPropertyCalcWord): "));
}

}  // namespace
}  // namespace KVNFluidConfigDLL
