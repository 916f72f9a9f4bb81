#include "sensor/sensor2/old_restriction_codes.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace KVNSensor2 {

namespace {

struct NewCode {
  std::int32_t lOldCode;
  std::int32_t lCode;
  std::int32_t lRevision;
};

// Old combined code -> new restriction code and revision.
constexpr std::array kNewCodes{
    NewCode{70, 69, 0},   NewCode{71, 69, 0},   NewCode{73, 72, 0},   NewCode{74, 72, 0},
    NewCode{76, 75, 0},   NewCode{77, 75, 0},   NewCode{79, 78, 0},   NewCode{80, 78, 0},
    NewCode{83, 63, 1},   NewCode{84, 64, 1},   NewCode{85, 65, 1},   NewCode{86, 38, 1},
    NewCode{87, 40, 1},   NewCode{88, 41, 1},   NewCode{89, 11, 0},   NewCode{115, 11, 0},
    NewCode{129, 11, 0},  NewCode{90, 12, 0},   NewCode{91, 13, 0},   NewCode{117, 13, 0},
    NewCode{131, 13, 0},  NewCode{92, 14, 0},   NewCode{118, 14, 0},  NewCode{132, 14, 0},
    NewCode{93, 15, 0},   NewCode{119, 15, 0},  NewCode{94, 16, 0},   NewCode{120, 16, 0},
    NewCode{96, 23, 0},   NewCode{97, 24, 0},   NewCode{99, 29, 0},   NewCode{168, 29, 0},
    NewCode{100, 30, 0},  NewCode{169, 30, 0},  NewCode{106, 4, 0},   NewCode{107, 5, 0},
    NewCode{109, 7, 0},   NewCode{111, 9, 0},   NewCode{121, 17, 0},  NewCode{127, 113, 0},
    NewCode{128, 114, 0}, NewCode{149, 63, 2},  NewCode{157, 63, 2},  NewCode{150, 64, 2},
    NewCode{158, 64, 2},  NewCode{151, 65, 2},  NewCode{159, 65, 2},  NewCode{152, 63, 0},
    NewCode{153, 64, 0},  NewCode{154, 65, 0},  NewCode{155, 40, 0},  NewCode{179, 40, 0},
    NewCode{156, 41, 0},  NewCode{160, 38, 0},  NewCode{161, 18, 0},  NewCode{162, 20, 0},
    NewCode{163, 22, 0},  NewCode{167, 98, 0},  NewCode{170, 31, 0},  NewCode{171, 32, 0},
    NewCode{172, 33, 0},  NewCode{173, 34, 0},  NewCode{176, 101, 0}, NewCode{177, 102, 0},
    NewCode{178, 103, 0}, NewCode{193, 193, 2}, NewCode{194, 194, 2},
};

using CodePair = std::pair<std::int32_t, std::int32_t>;  // restriction code -> old code

// A row of the old-code table: the sensors it holds for, the restriction revision, and the old
// code of each restriction code it names.
struct OldCodeRow {
  std::vector<std::int32_t> sensors;
  std::int32_t lRestrRev;
  std::vector<CodePair> codes;
};

const std::vector<OldCodeRow>& OldCodeRows() {
  static const std::vector<OldCodeRow> rows{
      OldCodeRow{{300, 420, 461, 462}, 1, {{38, 86}, {40, 87}, {41, 88}, {63, 83}, {64, 84}, {65, 85}}},
      OldCodeRow{{300, 440, 460, 461, 462}, 2, {{63, 149}, {64, 150}, {65, 151}}},
      OldCodeRow{{301},
                 0,
                 {{11, 89},
                  {12, 90},
                  {13, 91},
                  {14, 92},
                  {15, 93},
                  {16, 94},
                  {23, 96},
                  {24, 97},
                  {29, 99},
                  {30, 100}}},
      OldCodeRow{{307}, 0, {{40, 155}, {41, 156}, {63, 152}, {64, 153}, {65, 154}}},
      OldCodeRow{{307}, 2, {{63, 157}, {64, 158}, {65, 159}}},
      OldCodeRow{{309}, 0, {{40, 179}, {101, 176}, {102, 177}, {103, 178}}},
      OldCodeRow{{450}, 0, {{72, 73}, {78, 80}}},
      OldCodeRow{{465}, 0, {{4, 106},  {5, 107},  {7, 109},  {9, 111},  {11, 115}, {13, 117}, {14, 118},
                            {15, 119}, {16, 120}, {17, 121}, {18, 161}, {20, 162}, {22, 163}, {29, 168},
                            {30, 169}, {31, 170}, {32, 171}, {33, 172}, {34, 173}, {98, 167}}},
      OldCodeRow{{470}, 0, {{11, 129}, {13, 131}, {14, 132}, {113, 127}, {114, 128}}},
      OldCodeRow{{475}, 0, {{38, 160}, {40, 155}, {65, 154}}},
  };
  return rows;
}

struct TypeRange {
  std::int32_t lType;
  std::int32_t lFirst;
  std::int32_t lLast;
};

// Old restriction type of each range of old codes.
constexpr std::array kTypeRanges{
    TypeRange{1, 1, 10},     TypeRange{1, 62, 62},    TypeRange{2, 11, 34},    TypeRange{2, 61, 61},
    TypeRange{3, 47, 50},    TypeRange{3, 55, 57},    TypeRange{4, 51, 54},    TypeRange{5, 66, 66},
    TypeRange{6, 67, 67},    TypeRange{7, 68, 68},    TypeRange{8, 69, 71},    TypeRange{9, 72, 74},
    TypeRange{10, 75, 77},   TypeRange{11, 78, 80},   TypeRange{12, 89, 100},  TypeRange{13, 106, 111},
    TypeRange{14, 113, 121}, TypeRange{14, 161, 173}, TypeRange{14, 184, 188}, TypeRange{15, 127, 146},
    TypeRange{16, 149, 151}, TypeRange{16, 193, 194}, TypeRange{17, 152, 156}, TypeRange{17, 160, 160},
    TypeRange{18, 157, 159}, TypeRange{19, 174, 175}, TypeRange{19, 180, 183},
};

bool Contains(const std::vector<std::int32_t>& values, std::int32_t lValue) {
  return std::find(values.begin(), values.end(), lValue) != values.end();
}

}  // namespace

void ConvertToNewRestrictionCode(std::int32_t& lRestrCode, std::int32_t& lRestrRevCode) {
  const auto found = std::find_if(kNewCodes.begin(), kNewCodes.end(),
                                  [&](const NewCode& row) { return row.lOldCode == lRestrCode; });
  if (found == kNewCodes.end()) return;
  lRestrCode = found->lCode;
  lRestrRevCode = found->lRevision;
}

std::int32_t OldRestrictionCode(std::int32_t lSensCode, std::int32_t lRestrCode, std::int32_t lRestrRev) {
  for (const OldCodeRow& row : OldCodeRows()) {
    if (row.lRestrRev != lRestrRev || !Contains(row.sensors, lSensCode)) continue;
    for (const auto& [lCode, lOldCode] : row.codes) {
      if (lCode == lRestrCode) return lOldCode;
    }
    return lRestrCode;
  }
  return lRestrCode;
}

std::int32_t OldRestrictionType(std::int32_t lOldCode) {
  for (const TypeRange& range : kTypeRanges) {
    if (lOldCode >= range.lFirst && lOldCode <= range.lLast) return range.lType;
  }
  return 0;
}

}  // namespace KVNSensor2
