// The checked-in look-up database script of the library's fluids, read back from its text and each
// property record evaluated by its own formula, against the fluid-property library: at every
// record's edges and corners (the corner of its highest pressure and lowest temperature is where a
// condensing fluid meets saturation) and at the critical temperature where the range holds it.
// Every range holds gas only, every record keeps to its property's tolerance there, and the largest
// deviation written beside it is the true one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fluid/engine/corresponding_states.h"
#include "platform/pelorix/library.h"
#include "tools/lookup-fluids/condensing_margin.h"

namespace lookup_fluids {
namespace {

constexpr double kPaPerBar = 100000.0;
constexpr double kNormalPressurePa = 101325.0;
// The rounding of a written deviation (two decimals of a percentage) and a little beyond.
constexpr double kWrittenDeviationSlack = 0.0001;

struct PropertyCheck {
  int lProperty;
  double dTolerance;
  double dLibraryFactor;
};
constexpr PropertyCheck kChecks[] = {{16, 0.02, 1.0}, {18, 0.01, 1000.0}, {20, 0.02, 1.0}, {22, 0.03, 1.0}};

// One property-formula record as the script holds it: its data items by data name code and index.
struct ScriptRecord {
  std::string sName;
  std::map<int, std::map<int, double>> items;
  double dWrittenDeviation = -1;  // the comment's, relative
  double Item(int iDataName, int iIndex = 0) const { return items.at(iDataName).at(iIndex); }
};

struct ScriptFluid {
  std::string sName;
  std::map<int, double> constants;  // molar mass, acentric factor, critical pressure and temperature
  std::vector<ScriptRecord> records;
};

// The fluids of the script with their records, read from its rows and the comments before them.
std::vector<ScriptFluid> ReadScript(const std::string& sPath) {
  std::ifstream file(sPath);
  const std::regex component(R"(^\s*\((100|110), (\d+), '(.*)'\)[,;]$)");
  const std::regex data(R"(^\s*\((100|110), (\d+), 1, (\d+), (\d+), '(.*)'\)[,;]$)");
  const std::regex relation(R"(^\s*\(100, (\d+), 1, 110, (\d+), 1\)[,;]$)");
  const std::regex comment(R"(^\s*-- .*: largest deviation from the library ([0-9.]+) %$)");
  std::map<int, ScriptFluid> fluids;
  std::map<int, ScriptRecord> records;
  std::vector<std::pair<int, int>> relations;
  double dPendingDeviation = -1;
  std::string sLine;
  std::smatch match;
  while (std::getline(file, sLine)) {
    if (std::regex_match(sLine, match, comment)) {
      dPendingDeviation = std::stod(match[1]) / 100;
    } else if (std::regex_match(sLine, match, data)) {
      const int iCode = std::stoi(match[2]);
      const int iDataName = std::stoi(match[3]);
      const std::string sValue = match[5];
      if (match[1] == "100") {
        if (iDataName != 12) fluids[iCode].constants[iDataName] = std::stod(sValue);
        continue;
      }
      ScriptRecord& record = records[iCode];
      if (dPendingDeviation >= 0) record.dWrittenDeviation = dPendingDeviation;
      dPendingDeviation = -1;
      if (iDataName != 1014) record.items[iDataName][std::stoi(match[4])] = std::stod(sValue);
    } else if (std::regex_match(sLine, match, relation)) {
      relations.emplace_back(std::stoi(match[1]), std::stoi(match[2]));
    } else if (std::regex_match(sLine, match, component)) {
      (match[1] == "100" ? fluids[std::stoi(match[2])].sName : records[std::stoi(match[2])].sName) = match[3];
    }
  }
  for (const auto& [iFluid, iRecord] : relations) fluids[iFluid].records.push_back(records[iRecord]);
  std::vector<ScriptFluid> result;
  for (auto& [iCode, fluid] : fluids) result.push_back(std::move(fluid));
  return result;
}

// The record's value by its formula (corresponding states or the polynomial of the script's header).
double FormulaValue(const ScriptFluid& fluid, const ScriptRecord& record, double dTempK, double dPressPa) {
  if (record.Item(1013) == 2) {
    const KVNFluid2::CriticalConstants constants{fluid.constants.at(1001), fluid.constants.at(1002),
                                                 fluid.constants.at(1003), fluid.constants.at(1004)};
    return KVNFluid2::CorrespondingStatesDensityKgm3(constants, dTempK, dPressPa);
  }
  const double t = dTempK - 273.15;
  const double x = dPressPa / kPaPerBar - 1.0;
  return record.Item(1016, 0) + record.Item(1016, 1) * t + record.Item(1016, 2) * x +
         record.Item(1016, 3) * t * x;
}

struct Point {
  double dTempK;
  double dPressPa;
};

// Every kelvin along the lowest and the highest pressure; every twentieth of the pressure span along
// the lowest and the highest temperature, and along the critical temperature inside the range.
std::vector<Point> EdgePoints(const ScriptRecord& record, double dTempCriticalK) {
  const double dPressMinPa = record.Item(1018);
  const double dPressMaxPa = record.Item(1019);
  const double dTempMinK = record.Item(1020);
  const double dTempMaxK = record.Item(1021);
  std::vector<Point> points;
  for (double dTempK = dTempMinK; dTempK < dTempMaxK; dTempK += 1.0) {
    points.push_back({dTempK, dPressMinPa});
    points.push_back({dTempK, dPressMaxPa});
  }
  std::vector<double> columns{dTempMinK, dTempMaxK};
  if (dTempCriticalK > dTempMinK && dTempCriticalK < dTempMaxK) columns.push_back(dTempCriticalK);
  constexpr int kPressureSteps = 20;
  for (double dTempK : columns) {
    for (int k = 0; k <= kPressureSteps; ++k)
      points.push_back({dTempK, dPressMinPa + (dPressMaxPa - dPressMinPa) * k / kPressureSteps});
  }
  return points;
}

bool IsGas(int32_t lPhase) {
  return lPhase == PELORIX_PHASE_GAS || lPhase == PELORIX_PHASE_SUPERCRITICAL_GAS;
}

class ScriptAgainstLibraryTest : public ::testing::Test {
 protected:
  ScriptAgainstLibraryTest() { EXPECT_EQ(library_.SetFluidFolder(MERVANE_PELORIX_DATA_DIR), 0); }

  std::shared_ptr<const pelorix::Fluid> LibraryFluid(const std::string& sName) {
    return library_.FluidOf(library_.CreateFluid(sName));
  }

  pelorix::Library library_{pelorix::TestHooks{}};
  const std::vector<ScriptFluid> script_ = ReadScript(MERVANE_LIBRARY_FLUIDS_SQL);
  const CondensingMargins margins_ = CondensingMargins::FromValidationList(MERVANE_PELORIX_VALIDATION_LIST);
};

TEST_F(ScriptAgainstLibraryTest, EveryRecordHoldsGasOnlyAndKeepsToItsToleranceAndItsWrittenDeviation) {
  ASSERT_GT(script_.size(), 70U);
  std::vector<std::string> failures;
  int iChecked = 0;
  for (const ScriptFluid& fluid : script_) {
    const auto library = LibraryFluid(fluid.sName);
    ASSERT_NE(library, nullptr) << fluid.sName;
    for (const ScriptRecord& record : fluid.records) {
      const auto check = std::find_if(std::begin(kChecks), std::end(kChecks), [&](const PropertyCheck& c) {
        return c.lProperty == static_cast<int>(record.Item(1011));
      });
      if (check == std::end(kChecks)) continue;
      ++iChecked;
      double dLargest = 0;
      Point worst{};
      for (const Point& at : EdgePoints(record, fluid.constants.at(1004))) {
        const int32_t lPhase = library->Phase(at.dTempK, at.dPressPa / kPaPerBar);
        if (!IsGas(lPhase)) {
          std::ostringstream failure;
          failure << record.sName << ": phase " << lPhase << " at " << at.dTempK << " K, " << at.dPressPa
                  << " Pa";
          failures.push_back(failure.str());
          break;
        }
        double dValue = 0;
        const int32_t lError =
            library->Calculate(check->lProperty, at.dTempK, at.dPressPa / kPaPerBar, dValue);
        const double dDeviation = std::abs(
            FormulaValue(fluid, record, at.dTempK, at.dPressPa) / (dValue * check->dLibraryFactor) - 1.0);
        if (lError != 0 || !(dDeviation <= dLargest)) {
          dLargest = lError != 0 || std::isnan(dDeviation) ? INFINITY : dDeviation;
          worst = at;
        }
      }
      if (dLargest > check->dTolerance || dLargest > record.dWrittenDeviation + kWrittenDeviationSlack) {
        std::ostringstream failure;
        failure << record.sName << ": " << dLargest * 100 << " % at " << worst.dTempK << " K, "
                << worst.dPressPa << " Pa; written " << record.dWrittenDeviation * 100 << " %, allowed "
                << check->dTolerance * 100 << " %";
        failures.push_back(failure.str());
      }
    }
  }
  EXPECT_GT(iChecked, 300);
  std::ostringstream report;
  for (const std::string& sFailure : failures) report << sFailure << "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " records:\n" << report.str();
}

// A record's highest pressure stays below where its fluid condenses (its vapour pressure, a
// mixture's dew pressure) by its margin, the uncertainty of that pressure and no less than 5 %: raised by the
// margin, the highest pressure still holds gas at every kelvin of the record's temperatures. A normal
// density record, which holds the normal and standard states only and keeps no margin, ends where
// the fluid is still gas.
TEST_F(ScriptAgainstLibraryTest, EveryRecordEndsAMarginBelowWhereItsFluidCondenses) {
  ASSERT_GT(margins_.VapourPressureBound("ClF3"), 0.0) << MERVANE_PELORIX_VALIDATION_LIST;
  std::vector<std::string> failures;
  for (const ScriptFluid& fluid : script_) {
    const auto library = LibraryFluid(fluid.sName);
    ASSERT_NE(library, nullptr) << fluid.sName;
    const double dMargin = margins_.Of(fluid.sName);
    for (const ScriptRecord& record : fluid.records) {
      if (!record.items.contains(1019)) continue;
      const double dRecordMargin = record.sName.ends_with(" normal density") ? 0.0 : dMargin;
      const double dRaisedBar = record.Item(1019) / (1.0 - dRecordMargin) / kPaPerBar;
      for (double dTempK = record.Item(1020); dTempK <= record.Item(1021); dTempK += 1.0) {
        if (!IsGas(library->Phase(dTempK, dRaisedBar))) {
          failures.push_back(record.sName + ": " + std::to_string(dRaisedBar) + " bar at " +
                             std::to_string(dTempK) + " K is not gas");
          break;
        }
      }
    }
  }
  std::ostringstream report;
  for (const std::string& sFailure : failures) report << sFailure << "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " records:\n" << report.str();
}

// Where the library calls a fluid gas, raised by its margin, at normal conditions (0 °C), standard
// conditions (20 °C) or the fluidset editor's default conditions (20 °C and 5 bar (a)), one of the
// records of each of its properties holds them: the fluid engine runs the first record whose range
// holds the conditions.
TEST_F(ScriptAgainstLibraryTest, EachPropertyHasARecordForNormalStandardAndTheEditorsConditionsWhereGas) {
  const struct {
    double dTempK;
    double dPressPa;
  } conditions[] = {{273.15, kNormalPressurePa}, {293.15, kNormalPressurePa}, {293.15, 5 * kPaPerBar}};
  std::vector<std::string> failures;
  int iGasAtTheEditorsConditions = 0;
  for (const ScriptFluid& fluid : script_) {
    const auto library = LibraryFluid(fluid.sName);
    ASSERT_NE(library, nullptr) << fluid.sName;
    for (const auto& at : conditions) {
      const double dRaisedBar = at.dPressPa / (1.0 - margins_.Of(fluid.sName)) / kPaPerBar;
      if (!IsGas(library->Phase(at.dTempK, dRaisedBar))) continue;
      if (at.dPressPa > kNormalPressurePa) ++iGasAtTheEditorsConditions;
      std::map<int, bool> held;  // by property
      for (const ScriptRecord& record : fluid.records) {
        if (!record.items.contains(1019)) continue;
        bool& bHeld = held[static_cast<int>(record.Item(1011))];
        bHeld = bHeld || (record.Item(1020) <= at.dTempK && record.Item(1021) >= at.dTempK &&
                          record.Item(1019) >= at.dPressPa);
      }
      for (const auto& [lProperty, bHeld] : held) {
        if (!bHeld)
          failures.push_back(fluid.sName + " property " + std::to_string(lProperty) + " at " +
                             std::to_string(at.dTempK) + " K, " + std::to_string(at.dPressPa) + " Pa");
      }
    }
  }
  // Propane, ammonia, chlorine and the others that condense below 5 bar (a) at 0 °C among them.
  EXPECT_EQ(iGasAtTheEditorsConditions, 59);
  std::ostringstream report;
  for (const std::string& sFailure : failures) report << sFailure << "\n";
  EXPECT_TRUE(failures.empty()) << report.str();
}

// Where the library calls a fluid gas at normal pressure at 0 °C and 20 °C, without a margin, one of
// its density records holds both: a normal or standard volume flow takes its density there, also
// for a fluid within its margin of where it condenses at 0 °C (n-butane), whose other records start
// at 20 °C.
TEST_F(ScriptAgainstLibraryTest, ADensityRecordHoldsTheNormalAndStandardStatesWhereTheFluidIsGasThere) {
  std::vector<std::string> failures;
  for (const ScriptFluid& fluid : script_) {
    if (fluid.records.empty()) continue;
    const auto library = LibraryFluid(fluid.sName);
    ASSERT_NE(library, nullptr) << fluid.sName;
    if (!IsGas(library->Phase(273.15, kNormalPressurePa / kPaPerBar)) ||
        !IsGas(library->Phase(293.15, kNormalPressurePa / kPaPerBar)))
      continue;
    const bool bHeld =
        std::any_of(fluid.records.begin(), fluid.records.end(), [](const ScriptRecord& record) {
          return record.Item(1011) == 16 && record.Item(1020) <= 273.15 && record.Item(1021) >= 293.15 &&
                 record.Item(1019) >= kNormalPressurePa;
        });
    if (!bHeld) failures.push_back(fluid.sName);
  }
  EXPECT_EQ(failures, std::vector<std::string>{});
}

// Each fluid's record keeps the margin its records end below where it condenses, so that the fluid
// engine refuses a fluid within it as its records do (SiH2Cl2's 8 %, the uncertainty of its vapour
// pressure; at least 5 % for every other).
TEST_F(ScriptAgainstLibraryTest, EachFluidKeepsTheMarginItsRecordsEndBelowWhereItCondenses) {
  ASSERT_EQ(margins_.Of("SiH2Cl2"), 0.08);
  for (const ScriptFluid& fluid : script_)
    EXPECT_EQ(fluid.constants.at(1005), margins_.Of(fluid.sName)) << fluid.sName;
}

}  // namespace
}  // namespace lookup_fluids
