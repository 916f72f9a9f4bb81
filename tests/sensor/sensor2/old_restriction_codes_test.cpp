// The old restriction codes of the factory: the three fixed tables, each row checked as the
// table is written (several codes to a cell), codes without an entry, the sensor revision that
// takes no part, and the two values the factory keeps.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "automation/class_registry.h"
#include "sensor/sensor2/application.h"
#include "tests/framework/known_folders_fixture.h"
#include "tests/sensor/sensor2/sensor2_test_environment.h"

namespace KVNSensor2::testing {
namespace {

// "a, b, c" as numbers; "a to b" as every number from a to b.
std::vector<std::int32_t> Codes(const std::string& sCell) {
  std::vector<std::int32_t> codes;
  std::istringstream cell(sCell);
  std::string item;
  while (std::getline(cell, item, ',')) {
    const auto to = item.find(" to ");
    const std::int32_t first = std::stoi(item.substr(0, to));
    const std::int32_t last = to == std::string::npos ? first : std::stoi(item.substr(to + 4));
    for (std::int32_t code = first; code <= last; ++code) codes.push_back(code);
  }
  return codes;
}

std::vector<std::string> Cells(const std::string& sRow) {
  std::vector<std::string> cells;
  std::istringstream row(sRow);
  std::string cell;
  while (std::getline(row, cell, '|')) cells.push_back(cell);
  return cells;
}

// Old codes | new code | new revision.
const char* const kNewCodeTable[] = {
    "70, 71 | 69 | 0",       "73, 74 | 72 | 0",       "76, 77 | 75 | 0",       "79, 80 | 78 | 0",
    "83 | 63 | 1",           "84 | 64 | 1",           "85 | 65 | 1",           "86 | 38 | 1",
    "87 | 40 | 1",           "88 | 41 | 1",           "89, 115, 129 | 11 | 0", "90 | 12 | 0",
    "91, 117, 131 | 13 | 0", "92, 118, 132 | 14 | 0", "93, 119 | 15 | 0",      "94, 120 | 16 | 0",
    "96 | 23 | 0",           "97 | 24 | 0",           "99, 168 | 29 | 0",      "100, 169 | 30 | 0",
    "106 | 4 | 0",           "107 | 5 | 0",           "109 | 7 | 0",           "111 | 9 | 0",
    "121 | 17 | 0",          "127 | 113 | 0",         "128 | 114 | 0",         "149, 157 | 63 | 2",
    "150, 158 | 64 | 2",     "151, 159 | 65 | 2",     "152 | 63 | 0",          "153 | 64 | 0",
    "154 | 65 | 0",          "155, 179 | 40 | 0",     "156 | 41 | 0",          "160 | 38 | 0",
    "161 | 18 | 0",          "162 | 20 | 0",          "163 | 22 | 0",          "167 | 98 | 0",
    "170 | 31 | 0",          "171 | 32 | 0",          "172 | 33 | 0",          "173 | 34 | 0",
    "176 | 101 | 0",         "177 | 102 | 0",         "178 | 103 | 0",         "193 | 193 | 2",
    "194 | 194 | 2",
};

// Sensor codes | restriction revision | restriction code -> old code, ...
const char* const kOldCodeTable[] = {
    "300, 420, 461, 462 | 1 | 38 -> 86, 40 -> 87, 41 -> 88, 63 -> 83, 64 -> 84, 65 -> 85",
    "300, 440, 460, 461, 462 | 2 | 63 -> 149, 64 -> 150, 65 -> 151",
    "301 | 0 | 11 -> 89, 12 -> 90, 13 -> 91, 14 -> 92, 15 -> 93, 16 -> 94, 23 -> 96, 24 -> 97, 29 -> 99, "
    "30 -> 100",
    "307 | 0 | 40 -> 155, 41 -> 156, 63 -> 152, 64 -> 153, 65 -> 154",
    "307 | 2 | 63 -> 157, 64 -> 158, 65 -> 159",
    "309 | 0 | 40 -> 179, 101 -> 176, 102 -> 177, 103 -> 178",
    "450 | 0 | 72 -> 73, 78 -> 80",
    "465 | 0 | 4 -> 106, 5 -> 107, 7 -> 109, 9 -> 111, 11 -> 115, 13 -> 117, 14 -> 118, 15 -> 119, 16 -> "
    "120, "
    "17 -> 121, 18 -> 161, 20 -> 162, 22 -> 163, 29 -> 168, 30 -> 169, 31 -> 170, 32 -> 171, 33 -> 172, "
    "34 -> 173, 98 -> 167",
    "470 | 0 | 11 -> 129, 13 -> 131, 14 -> 132, 113 -> 127, 114 -> 128",
    "475 | 0 | 38 -> 160, 40 -> 155, 65 -> 154",
};

// Type | codes.
const char* const kTypeTable[] = {
    "1 | 1 to 10, 62",
    "2 | 11 to 34, 61",
    "3 | 47 to 50, 55 to 57",
    "4 | 51 to 54",
    "5 | 66",
    "6 | 67",
    "7 | 68",
    "8 | 69 to 71",
    "9 | 72 to 74",
    "10 | 75 to 77",
    "11 | 78 to 80",
    "12 | 89 to 100",
    "13 | 106 to 111",
    "14 | 113 to 121, 161 to 173, 184 to 188",
    "15 | 127 to 146",
    "16 | 149 to 151, 193, 194",
    "17 | 152 to 156, 160",
    "18 | 157 to 159",
    "19 | 174, 175, 180 to 183",
};

// Every code the tests try: the tables' range and beyond, negative codes and 0 included.
constexpr std::int32_t kFirstCode = -3;
constexpr std::int32_t kLastCode = 260;

std::map<std::int32_t, std::int32_t> TypeOfCode() {
  std::map<std::int32_t, std::int32_t> types;
  for (const char* row : kTypeTable) {
    const auto cells = Cells(row);
    for (const std::int32_t code : Codes(cells[1])) types[code] = std::stoi(cells[0]);
  }
  return types;
}

std::int32_t ExpectedType(std::int32_t lCode) {
  static const auto types = TypeOfCode();
  const auto found = types.find(lCode);
  return found == types.end() ? 0 : found->second;
}

class OldRestrictionCodesTest : public mervane_test::KnownFoldersTest {
 protected:
  std::shared_ptr<Application> factory = automation::CreateObject<Application>("KVNSensor2.Application");
};

TEST_F(OldRestrictionCodesTest, EveryOldCombinedCodeBecomesItsNewCodeAndRevisionAndNoOtherCodeChanges) {
  std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> expected;
  for (const char* row : kNewCodeTable) {
    const auto cells = Cells(row);
    for (const std::int32_t code : Codes(cells[0]))
      expected[code] = {std::stoi(cells[1]), std::stoi(cells[2])};
  }
  EXPECT_EQ(expected.size(), 67u);
  for (std::int32_t code = kFirstCode; code <= kLastCode; ++code) {
    for (const std::int32_t revision : {0, 1, 5}) {
      std::int32_t lRestrCode = code;
      std::int32_t lRestrRevCode = revision;
      factory->Convert2NewRestrictionCode(lRestrCode, lRestrRevCode);
      const auto found = expected.find(code);
      const auto want = found == expected.end() ? std::make_pair(code, revision) : found->second;
      EXPECT_EQ(std::make_pair(lRestrCode, lRestrRevCode), want) << code << "/" << revision;
    }
  }
}

TEST_F(OldRestrictionCodesTest, EachRowGivesItsOldCodesWhateverTheSensorRevisionAndOtherwiseTheCodeItself) {
  std::map<std::pair<std::int32_t, std::int32_t>, std::map<std::int32_t, std::int32_t>> rows;
  for (const char* row : kOldCodeTable) {
    const auto cells = Cells(row);
    std::map<std::int32_t, std::int32_t> oldCodes;
    std::istringstream pairs(cells[2]);
    std::string pair;
    while (std::getline(pairs, pair, ',')) {
      const auto arrow = pair.find("->");
      oldCodes[std::stoi(pair.substr(0, arrow))] = std::stoi(pair.substr(arrow + 2));
    }
    for (const std::int32_t sensor : Codes(cells[0])) rows[{sensor, std::stoi(cells[1])}] = oldCodes;
  }
  // The sensors of the rows, and some without any row.
  std::vector<std::int32_t> sensors{1, 299, 308, 310, 451, 463, 480, 481, 999};
  for (const auto& [key, codes] : rows) sensors.push_back(key.first);
  for (const std::int32_t sensor : sensors) {
    for (const std::int32_t restrictionRev : {0, 1, 2, 3}) {
      const auto row = rows.find({sensor, restrictionRev});
      for (std::int32_t code = kFirstCode; code <= kLastCode; ++code) {
        std::int32_t want = code;
        if (row != rows.end() && row->second.contains(code)) want = row->second.at(code);
        for (const std::int32_t sensorRev : {0, 5}) {
          EXPECT_EQ(factory->Oxal23Convert2OldCode(sensor, sensorRev, code, restrictionRev), want)
              << sensor << "/" << sensorRev << " " << code << "/" << restrictionRev;
          EXPECT_EQ(factory->lOxal23OldRestrictionType(), ExpectedType(want)) << want;
        }
      }
    }
  }
}

TEST_F(OldRestrictionCodesTest, TheCasesOfTheTablesText) {
  const struct {
    std::int32_t sensor, sensorRev, code, codeRev, oldCode, type;
  } cases[] = {
      {300, 7, 63, 1, 83, 0},  {300, 7, 63, 2, 149, 16}, {307, 7, 40, 0, 155, 17}, {465, 7, 18, 0, 161, 14},
      {301, 0, 11, 0, 89, 12}, {301, 5, 11, 0, 89, 12},  {301, 3, 11, 1, 11, 2},   {307, 3, 66, 0, 66, 5},
      {1, 0, -4, 0, -4, 0},    {1, 0, 0, 0, 0, 0},       {1, 0, 182, 0, 182, 19},  {1, 0, 189, 0, 189, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(factory->Oxal23Convert2OldCode(c.sensor, c.sensorRev, c.code, c.codeRev), c.oldCode) << c.code;
    EXPECT_EQ(factory->lOxal23OldRestrictionType(), c.type) << c.code;
  }
}

TEST_F(OldRestrictionCodesTest, BothValuesAreZeroUntilSetAndOnlyTheTypeFollowsTheConversion) {
  EXPECT_EQ(factory->lOxal23OldRestrictionCode(), 0);
  EXPECT_EQ(factory->lOxal23OldRestrictionType(), 0);
  factory->Oxal23Convert2OldCode(307, 0, 63, 2);
  EXPECT_EQ(factory->lOxal23OldRestrictionCode(), 0);
  EXPECT_EQ(factory->lOxal23OldRestrictionType(), 18);
}

}  // namespace
}  // namespace KVNSensor2::testing
