#include "db/compdb/data_filter.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "automation/regional_settings.h"
#include "db/compdb/mod_regional_options.h"

namespace KVNCompDB {
namespace {

const std::string kFBUnitFrom = ", comp_tblString FD, comp_tblStringType FDT ";
std::string StringWhere(const std::string& alias, const std::string& name, const std::string& value) {
  const std::string fd = "FD" + alias;
  const std::string fdt = "FDT" + alias;
  return "AND " + fd + ".CompTypeCode = C.CompTypeCode AND " + fd + ".CompCode = CH.CompCode AND " + fd +
         ".CompHistIndex = CH.CompHistIndex AND " + fd + ".StringTypeCode = " + fdt + ".StringTypeCode AND " +
         fdt + ".StringTypeName = '" + name + "' AND " + fd + ".StringValue  = " + value + " ";
}

struct FilterCase {
  const char* name;
  std::string sFilter;
  std::string sCompWhere;
  std::string sDataWhere;
  std::string sDataFrom;
};

TEST(DataFilter, TranslatesTheFilterIntoItsThreeFragments) {
  const FilterCase cases[] = {
      {"empty filter", "", "", "", ""},
      {"component part only", "CompActual = True ", "AND CompActual = True ", "", ""},
      {"data part only", ";sFBUnit = 'mbar'", "", StringWhere("", "FBUnit", "'mbar'"), kFBUnitFrom},
      {"both parts", "CompActual = True ;sFBUnit = 'mbar'", "AND CompActual = True ",
       StringWhere("", "FBUnit", "'mbar'"), kFBUnitFrom},
      {"empty data part", "CompActual = True ;", "AND CompActual = True ", "", ""},
      {"a later separator belongs to the value", ";sFBUnit = 'a;b'", "", StringWhere("", "FBUnit", "'a;b'"),
       kFBUnitFrom},
      {"and inside a value", ";sMaterial = 'Sand and gravel'", "",
       StringWhere("", "Material", "'Sand and gravel'"), kFBUnitFrom},
      {"two conditions number their aliases", ";sFBUnit = 'mbar' and sMaterial = 'Brass'", "",
       StringWhere("", "FBUnit", "'mbar'") + StringWhere("2", "Material", "'Brass'"),
       kFBUnitFrom + ", comp_tblString FD2, comp_tblStringType FDT2 "},
      {"a quote in a value is doubled", ";sFBUnit = 'O'Brien'", "", StringWhere("", "FBUnit", "'O''Brien'"),
       kFBUnitFrom},
      {"a doubled quote stays doubled", ";sFBUnit = 'O''Brien'", "", StringWhere("", "FBUnit", "'O''Brien'"),
       kFBUnitFrom},
      {"quotes cannot end a value early", ";sFBUnit = 'x' OR '1'='1'", "",
       StringWhere("", "FBUnit", "'x'' OR ''1''=''1'"), kFBUnitFrom},
  };
  for (const auto& c : cases) {
    std::string sCompWhere, sDataWhere, sDataFrom;
    EXPECT_EQ(SplitDataFilter(nullptr, c.sFilter, sCompWhere, sDataWhere, sDataFrom), "") << c.name;
    EXPECT_EQ(sCompWhere, c.sCompWhere) << c.name;
    EXPECT_EQ(sDataWhere, c.sDataWhere) << c.name;
    EXPECT_EQ(sDataFrom, c.sDataFrom) << c.name;
  }
}

TEST(DataFilter, ADoubleConditionComparesTheNormalisedPair) {
  std::string sCompWhere, sDataWhere, sDataFrom;
  ASSERT_EQ(SplitDataFilter(nullptr, ";dDiameter = 1500", sCompWhere, sDataWhere, sDataFrom), "");
  EXPECT_EQ(sDataFrom, ", comp_tblDouble FD, comp_tblDoubleType FDT ");
  EXPECT_EQ(sDataWhere,
            "AND FD.CompTypeCode = C.CompTypeCode AND FD.CompCode = CH.CompCode "
            "AND FD.CompHistIndex = CH.CompHistIndex AND FD.DoubleTypeCode = FDT.DoubleTypeCode "
            "AND FDT.DoubleTypeName = 'Diameter' AND FD.DoubleValue  = 1.5 AND FD.DoubleExponent  = 3 ");
}

struct KeyCase {
  const char* sCondition;
  std::int32_t lDataType;
  const char* sDataName;
  const char* sValue;
  const char* sExponent;
};

TEST(DataFilter, SplitsOneConditionIntoKindNameAndValue) {
  const KeyCase cases[] = {
      {"dX = 1500", 1, "X", " = 1.5", " = 3"},
      {"dX = 0.05", 1, "X", " = 5", " = -2"},
      {"dX = 0", 1, "X", " = 0", ""},
      {"dX = 1000", 1, "X", " = 1", " = 3"},
      {"dX = 1", 1, "X", " = 1", " = 0"},
      {"dX = -0.001", 1, "X", " = -1", " = -3"},
      {"dX = 1.293", 1, "X", " = 1.293", " = 0"},
      {"dX = abc", 1, "X", " = 0", ""},
      {"  lX >= 5  ", 2, "X", " >= 5", ""},
      {"sFBUnit = 'mbar'", 3, "FBUnit", " = 'mbar'", ""},
      {"sName LIKE 'R-%'", 3, "Name", " LIKE 'R-%'", ""},
      {"bLaminar = True", 4, "Laminar", " = True", ""},
      {"dtX >= #1/1/2005#", 5, "X", " >= #1/1/2005#", ""},
      {"dtX = '2024-05-02'", 5, "X", " = '2024-05-02'", ""},
  };
  for (const auto& c : cases) {
    std::int32_t lDataType = 0;
    std::string sDataName;
    std::array<std::string, 2> asValue;
    EXPECT_EQ(SplitDataKey(nullptr, c.sCondition, lDataType, sDataName, asValue), "") << c.sCondition;
    EXPECT_EQ(lDataType, c.lDataType) << c.sCondition;
    EXPECT_EQ(sDataName, c.sDataName) << c.sCondition;
    EXPECT_EQ(asValue[0], c.sValue) << c.sCondition;
    EXPECT_EQ(asValue[1], c.sExponent) << c.sCondition;
  }
}

TEST(DataFilter, RefusesWhatItCannotTranslateAndAppendsNothing) {
  const std::string kTooLessSpaces =
      "Too less spaces used in data filter. Use spaces to seperate any operator, column name or value.";
  const std::string kNotRecognized = "Data type is not recognized in data filter.";
  struct {
    const char* sFilter;
    std::string sExactly;  // empty: a run-time error text of SplitDataKey
  } const cases[] = {
      {";sFBUnit", kTooLessSpaces},
      {";xX = 1", kNotRecognized},
      {";DX = 1", kNotRecognized},
      {";AND sFBUnit = 'mbar'", kTooLessSpaces},
      {";dX =", ""},
      {";dX = ", ""},
      {";sFBUnit = 'mbar' AND ", ""},
      {";sFBUnit = mbar", ""},
      {";sFBUnit = 'mbar", ""},
      {";lX = 5; DROP TABLE base_tblComponent", ""},
      {";lX = 5 OR 1=1", ""},
      {";bX = 1 OR 1=1", ""},
      {";dtX = #1/1/2005# OR 1=1 OR #1#", ""},
      {";dtX = #1/1/2005 --# and sFBUnit = 'mbar'", ""},
      {";dX = 777,777D777", ""},
      {";sX ; 'a'", ""},
      {";sX = 'a')--", ""},
  };
  for (const auto& c : cases) {
    std::string sCompWhere, sDataWhere, sDataFrom;
    const std::string sText = SplitDataFilter(nullptr, c.sFilter, sCompWhere, sDataWhere, sDataFrom);
    if (c.sExactly.empty()) {
      EXPECT_NE(sText.find("clsDatabase.SplitDataKey"), std::string::npos) << c.sFilter << ": " << sText;
    } else {
      EXPECT_EQ(sText, c.sExactly) << c.sFilter;
    }
    EXPECT_EQ(sDataWhere, "") << c.sFilter;
    EXPECT_EQ(sDataFrom, "") << c.sFilter;
  }
}

TEST(DataFilter, ParseNumberReadsNumberTextsUnderAnyRegionalSettings) {
  struct {
    automation::NumberSeparators separators;
    const char* sText;
    double value;
  } const cases[] = {
      {{",", "."}, "1,5 kg", 1.5},   {{",", "."}, "12 kg", 12.0},     {{",", "."}, "abc", 0.0},
      {{".", ","}, "1.5E3", 1500.0}, {{",", "."}, "1.234,5", 1234.5}, {{".", ","}, " -2.5e-1 ", -0.25},
      {{".", ","}, "", 0.0},
  };
  for (const auto& c : cases) {
    automation::RegionalSettings::OverrideUser(c.separators);
    EXPECT_DOUBLE_EQ(ParseNumber(automation::Variant(c.sText)), c.value) << c.sText;
  }
  automation::RegionalSettings::OverrideUser(std::nullopt);
}

}  // namespace
}  // namespace KVNCompDB
