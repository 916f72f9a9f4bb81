// Number texts of the fluid-object component: the formatting library's text with the system decimal
// separator, numbers read from regional or point-decimal text, ranges, and the 1e-9 comparisons.
#include <gtest/gtest.h>
#include <locale.h>

#include <optional>
#include <string>

#include "automation/conversions.h"
#include "automation/regional_settings.h"
#include "automation/runtime_error.h"
#include "fluidobject/formatting_library.h"
#include "fluidobject/mod_kvn_functions.h"
#include "fluidobject/mod_regional.h"
#include "tests/platform/german_locale.h"

namespace Oxal3 {
namespace {

using automation::NumberSeparators;
using automation::RegionalSettings;

// The user's and the machine's separators fixed for one test.
class NumberTextTest : public ::testing::Test {
 protected:
  ~NumberTextTest() override {
    RegionalSettings::OverrideUser(std::nullopt);
    RegionalSettings::OverrideSystem(std::nullopt);
    RegionalSettings::OverrideSystemMonetary(std::nullopt);
  }
  static void Separators(const NumberSeparators& user, const NumberSeparators& system,
                         const NumberSeparators& monetary) {
    RegionalSettings::OverrideUser(user);
    RegionalSettings::OverrideSystem(system);
    RegionalSettings::OverrideSystemMonetary(monetary);
  }
  static void Comma() { Separators({",", "."}, {",", "."}, {",", "."}); }
  static void Point() { Separators({".", ","}, {".", ","}, {".", ","}); }
};

TEST_F(NumberTextTest, FormatDoubleDropsOneTrailingPointAndReplacesTheFirstPoint) {
  struct Case {
    double value;
    const char* format;
    const char* point;
    const char* comma;
  };
  const Case cases[] = {
      {1000, "%#.4G", "1000", "1000"},
      {0.5, "%#.4G", "0.5000", "0,5000"},
      {12345, "%#.4G", "1.234E+04", "1,234E+04"},
      {2, "%.1f..", "2.0.", "2,0."},
      {-1.25, "%#.6G", "-1.25000", "-1,25000"},
  };
  for (const Case& c : cases) {
    Point();
    EXPECT_EQ(modKVNFunctions::FormatDouble(c.value, c.format), c.point) << c.format;
    Comma();
    EXPECT_EQ(modKVNFunctions::FormatDouble(c.value, c.format), c.comma) << c.format;
  }
  // A separator of several bytes is put in whole; an empty one leaves the point.
  Separators({".", ","}, {"\xC2\xB7", " "}, {".", ","});
  EXPECT_EQ(modKVNFunctions::FormatDouble(0.5, "%#.4G"),
            "0\xC2\xB7"
            "5000");
  Separators({".", ","}, {"", ""}, {".", ","});
  EXPECT_EQ(modKVNFunctions::FormatDouble(0.5, "%#.4G"), "0.5000");
  // A format the library refuses gives the empty text.
  EXPECT_EQ(modKVNFunctions::FormatDouble(0.5, "%s"), "");
}

TEST_F(NumberTextTest, FormatDoubleIsTheSameUnderAProcessLocaleWithADecimalComma) {
  mervane_test::GermanLocale german;
  if (!german.Built()) GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 here";
  Point();
  ASSERT_NE(setlocale(LC_ALL, mervane_test::GermanLocale::kName), nullptr);
  EXPECT_EQ(modKVNFunctions::FormatDouble(0.5, "%#.4G"), "0.5000");
  EXPECT_EQ(modKVNFunctions::FormatDouble(1000, "%#.4G"), "1000");
  setlocale(LC_ALL, "C");
}

TEST_F(NumberTextTest, AFormattingLibraryThatCannotBeLoadedRaises) {
  const auto missing = automation::Attempt([] { FormattingLibrary library("/nowhere/libkvndll.so"); });
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->Number(), automation::error::kFileNotFound);
  EXPECT_NE(missing->Description().find("/nowhere/libkvndll.so"), std::string::npos);
  // A library without the export.
  const auto noExport = automation::Attempt([] { FormattingLibrary library(OXAL3_LIBRARY); });
  ASSERT_TRUE(noExport);
  EXPECT_EQ(noExport->Number(), 453);
}

TEST_F(NumberTextTest, SeparatorsAreThoseOfTheMachinesLocale) {
  Separators({"!", "?"}, {",", "'"}, {"#", "_"});
  EXPECT_EQ(modRegional::GetDecimalSeparator(), ",");
  EXPECT_EQ(modRegional::GetThousandSeparator(), "'");
  EXPECT_EQ(modRegional::GetMonetaryDecimalSeparator(), "#");
  EXPECT_EQ(modRegional::GetMonetaryThousandSeparator(), "_");
  EXPECT_EQ(modRegional::GetSystemLocaleText(modRegional::LOCALE_SDECIMAL), ",");
  EXPECT_EQ(modRegional::GetLocaleText(modRegional::GetSystemDefaultLCID(), 23), "_");
  // Items and locales that cannot be read here give the empty text.
  EXPECT_EQ(modRegional::GetSystemLocaleText(2), "");
  EXPECT_EQ(modRegional::GetLocaleText(0x0409, modRegional::LOCALE_SDECIMAL), "");
}

TEST_F(NumberTextTest, ParseNumberReadsRegionalTextWholeElseTheNumberAtItsStart) {
  struct Case {
    automation::Variant value;
    double number;
  };
  Comma();
  const Case comma[] = {
      {"12,5 kg", 12.5},  {"", 0},        {"KG", 0},        {"1.234,5", 1234.5}, {" -2,5E3 ", -2500},
      {"12,5e1xyz", 125}, {"1 2 3", 123}, {"7E", 7},        {"+ 4", 4},          {"1e999", 0},
      {",5 l", 0.5},      {"-", 0},       {"1\t2\n3", 123}, {"3\r4", 3},         {2.5, 2.5},
  };
  for (const Case& c : comma)
    EXPECT_EQ(modRegional::ParseNumber(c.value), c.number) << automation::CStr(c.value);
  // The point always reads as a decimal point in the walk when it is the monetary separator.
  Separators({",", "."}, {",", " "}, {".", " "});
  EXPECT_EQ(modRegional::ParseNumber("12.5 kg"), 12.5);
  Point();
  EXPECT_EQ(modRegional::ParseNumber("1,234.5"), 1234.5);
  EXPECT_EQ(modRegional::ParseNumber("20 °C"), 20);
}

TEST_F(NumberTextTest, ParseRangeTakesTheMeanOrTheChosenEnd) {
  Point();
  struct Case {
    const char* text;
    bool bTakeUpper;
    bool bTakeLower;
    double value;
  };
  const Case cases[] = {
      {"20..30", false, false, 25}, {"20..30", false, true, 20},
      {"20..30", true, false, 30},  {"20..30", true, true, 30},
      {"20", false, false, 20},     {"20", true, true, 20},
      {"..30", false, false, 15},   {"1e308..1.6e308", false, false, 1.3e308},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(modKVNFunctions::ParseRange(c.text, c.bTakeUpper, c.bTakeLower), c.value) << c.text;
  }
}

TEST_F(NumberTextTest, ComparisonsCountDifferencesBelow1e9AsNone) {
  EXPECT_EQ(modKVNFunctions::DiffWithTolerance(1, 1 + 5e-10), 0.0);
  EXPECT_NEAR(modKVNFunctions::DiffWithTolerance(1, 1 + 2e-9), -2e-9, 1e-15);
  EXPECT_TRUE(modKVNFunctions::IsGreaterOrEqual(1, 1 + 5e-10));
  EXPECT_TRUE(modKVNFunctions::IsLessOrEqual(1 + 5e-10, 1));
  EXPECT_FALSE(modKVNFunctions::IsGreaterOrEqual(1, 1.000000002));
  EXPECT_FALSE(modKVNFunctions::IsLessOrEqual(1.000000002, 1));
  const auto overflow = automation::Attempt([] { modKVNFunctions::DiffWithTolerance(1.5e308, -1.5e308); });
  ASSERT_TRUE(overflow);
  EXPECT_EQ(overflow->Number(), automation::error::kOverflow);
}

}  // namespace
}  // namespace Oxal3
