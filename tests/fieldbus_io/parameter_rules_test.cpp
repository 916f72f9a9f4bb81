#include "fieldbus_io/parameter_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fieldbus_io/capability_word.h"

namespace KVNMultiFluidWriteFB {
namespace {

using W = CapabilityWord;

constexpr std::int32_t kEverything = 0x7FF;
constexpr bool kRead = false;
constexpr bool kWrite = true;

// The names a direction and mode include on an instrument, in table order without repeats.
std::vector<std::string> Included(std::int32_t lMode, std::int32_t lInstrProp, bool bWrite) {
  std::vector<std::string> asNames;
  for (const ParameterRule& rule : ParameterRules::Rows()) {
    const std::string sName(rule.sName);
    if (ParameterRules::IsParameterIncluded(sName, lMode, lInstrProp, bWrite) &&
        std::find(asNames.begin(), asNames.end(), sName) == asNames.end()) {
      asNames.push_back(sName);
    }
  }
  return asNames;
}

using Names = std::vector<std::string>;

TEST(ParameterRules, TheTableHoldsFiftyThreeRowsInItsOrder) {
  const auto rows = ParameterRules::Rows();
  ASSERT_EQ(rows.size(), 53u);
  EXPECT_EQ(rows.front().sName, "FluidNr");
  EXPECT_EQ(rows[16].sName, "CapUnitName");
  EXPECT_EQ(rows[16].lNeeds, W::kCurveUnitName);
  EXPECT_EQ(rows[17].lNeeds, 0);
  EXPECT_EQ(rows.back().sName, "TemperaturePotmeter");
  EXPECT_EQ(rows.back().lNeeds,
            W::kCurveTable | W::kCurveUnitName | W::kPropertiesWord | W::kTemperaturePotmeter);
}

TEST(ParameterRules, EachModeIncludesWhatItsRowsName) {
  struct Case {
    const char* sWhat;
    std::int32_t lMode;
    bool bWrite;
    Names names;
  };
  const Case cases[] = {
      {"read basic",
       kReadBasic,
       kRead,
       {"FluidNr", "CapUnitName", "CapacityMinimum", "CapacityMaximum", "Capacity", "FluidName",
        "FluidTemperature", "Pupstream", "Pdownstream", "Kspeed", "FluidSetProperties"}},
      {"read unit types",
       kReadCapUnitTypes,
       kRead,
       {"CapUnitType", "CapUnitTypeName", "CapUnitTypeTemperature", "CapUnitTypePressure",
        "CapUnitTypeDensity", "HeatCap", "ThermCond", "Viscosity", "groupCapUnitTypes", "groupCapUnitType"}},
      {"write basic", kWriteBasic, kWrite, {"FluidNr", "CapUnit", "CapUnitName", "Capacity"}},
      {"write certificate", kWriteCertificate, kWrite, {"FluidNr", "CalCertNr", "CalDate"}},
      {"write curve",
       kWriteCurve,
       kWrite,
       {"FluidNr", "LUTUnitName", "LookI", "LookTempI", "LookTemp", "LookX", "LookY", "groupLUT", "groupLook",
        "groupLookI", "groupLookTempI"}},
      {"write clear", kWriteClear, kWrite, {"FluidNr", "FluidSetProperties"}},
      {"read without curve (asks as read all)", kReadWithoutCurve, kRead, {}},
      {"a mode no row names", 7, kWrite, {}},
      {"a negative mode", kNever, kRead, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Included(c.lMode, kEverything, c.bWrite), c.names) << c.sWhat;
}

TEST(ParameterRules, ModeZeroTakesEveryRowOfItsDirection) {
  const Names read = Included(kReadAll, kEverything, kRead);
  EXPECT_EQ(read.size(), 44u);
  EXPECT_EQ(std::count(read.begin(), read.end(), "CapUnit"), 0);
  EXPECT_EQ(std::count(read.begin(), read.end(), "TemperaturePotmeter"), 1);
  const Names written = Included(kWriteAll, kEverything, kWrite);
  EXPECT_EQ(std::count(written.begin(), written.end(), "CapUnit"), 1);
  EXPECT_EQ(std::count(written.begin(), written.end(), "TemperaturePotmeter"), 1);
}

TEST(ParameterRules, CapabilityBitsDecide) {
  struct Case {
    const char* sName;
    std::int32_t lMode;
    std::int32_t lInstrProp;
    bool bWrite;
    bool bIncluded;
  };
  const Case cases[] = {
      {"CapUnit", kReadAll, 0, kRead, false},
      {"CapUnitName", kReadAll, 0, kRead, true},
      {"CapUnitName", kWriteAll, 0, kWrite, false},
      {"CapUnit", kWriteAll, 0, kWrite, true},
      {"CapUnitName", kWriteAll, W::kCurveUnitName, kWrite, true},
      {"CapUnit", kWriteAll, W::kCurveUnitName, kWrite, true},
      {"CapacityMinimum", kReadBasic, W::kCurveTable | W::kPropertiesWord, kRead, true},
      {"CapacityMinimum", kReadBasic, W::kCurveTable, kRead, false},
      {"TemperaturePotmeter", kWriteAll, W::kCurveTable | W::kCurveUnitName | W::kPropertiesWord, kWrite,
       false},
      {"TemperaturePotmeter", kWriteAll, kEverything, kWrite, true},
      {"TemperaturePotmeter", kReadAll, W::kCurveTable | W::kCurveUnitName | W::kPropertiesWord, kRead,
       false},
      {"TemperaturePotmeter", kReadAll, kEverything, kRead, true},
      {"Polycnst A", kReadAll, W::kCurveTable, kRead, false},
      {"Polycnst A", kReadAll, W::kPolynomial, kRead, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParameterRules::IsParameterIncluded(c.sName, c.lMode, c.lInstrProp, c.bWrite), c.bIncluded)
        << c.sName << " mode " << c.lMode << " word " << c.lInstrProp << (c.bWrite ? " write" : " read");
  }
}

TEST(ParameterRules, FluidNrIsWrittenInEveryModeAndReadInTheFirstTwo) {
  for (std::int32_t lMode = 0; lMode <= 5; ++lMode) {
    EXPECT_TRUE(ParameterRules::IsParameterIncluded("FluidNr", lMode, 0, kWrite)) << lMode;
    EXPECT_EQ(ParameterRules::IsParameterIncluded("FluidNr", lMode, 0, kRead), lMode <= 1) << lMode;
  }
}

TEST(ParameterRules, NamesMatchExactly) {
  for (const char* sName : {"", "Polycnst E", "CapUnitname", "fluidnr"}) {
    EXPECT_FALSE(ParameterRules::IsParameterKnown(sName)) << sName;
    for (std::int32_t lMode = 0; lMode <= 6; ++lMode) {
      EXPECT_FALSE(ParameterRules::IsParameterIncluded(sName, lMode, kEverything, kRead)) << sName;
      EXPECT_FALSE(ParameterRules::IsParameterIncluded(sName, lMode, kEverything, kWrite)) << sName;
    }
  }
  EXPECT_TRUE(ParameterRules::IsParameterKnown("groupLUT"));
}

}  // namespace
}  // namespace KVNMultiFluidWriteFB
