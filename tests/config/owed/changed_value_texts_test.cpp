// How the question "Fluidset changed" tells a value beside the one the program kept: a number as the
// boxes show it, and a table by the one element that differs or by how many differ, never as a run
// of elements on one line.
#include "config/owed/changed_value_texts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "automation/regional_settings.h"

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

class ChangedValueTextTest : public ::testing::TestWithParam<TableCase> {
 protected:
  ChangedValueTextTest() {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
  }
  ~ChangedValueTextTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
};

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
        TableCase{"ACurveOfOtherLength",
                  {{0, 0}, {0.4, 0.3}, {0.8, 0.9}, {1, 1.2}},
                  {{0, 0}, {1, 1}},
                  std::string(kCurve) + ": 3 of the 4 points it holds differ from the 2 the program kept"}),
    [](const auto& info) { return std::string(info.param.sName); });

}  // namespace
}  // namespace KVNFluidConfigDLL
