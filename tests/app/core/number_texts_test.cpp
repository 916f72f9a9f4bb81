#include "app/core/number_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "automation/conversions.h"
#include "automation/regional_settings.h"

namespace Mervane {
namespace {

class RegionalSeparators : public ::testing::Test {
 protected:
  ~RegionalSeparators() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
  static void Use(const char* sDecimal, const char* sThousands) {
    automation::RegionalSettings::OverrideUser(automation::NumberSeparators{sDecimal, sThousands});
  }
};

struct ShownCase {
  automation::Variant value;
  const char* decimal;
  const char* shown;
};

void PrintTo(const ShownCase& c, std::ostream* out) {
  *out << automation::TypeName(c.value) << " under \"" << c.decimal << "\" shows \"" << c.shown << '"';
}

class Var2Str4GUITest : public RegionalSeparators, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(Var2Str4GUITest, ShowsTheDigitsTheMagnitudeCallsFor) {
  Use(GetParam().decimal, GetParam().decimal == std::string(".") ? "," : ".");
  EXPECT_EQ(Var2Str4GUI(GetParam().value), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Var2Str4GUITest,
    ::testing::Values(ShownCase{5.0, ".", "5"}, ShownCase{5.5, ".", "5.5"}, ShownCase{5.00001, ".", "5"},
                      ShownCase{12.3456, ".", "12.35"}, ShownCase{123.44, ".", "123.4"},
                      ShownCase{999.96, ".", "1000"}, ShownCase{1234.56, ".", "1235"},
                      ShownCase{10000.0, ".", "1.0E+4"}, ShownCase{-123456.0, ".", "-1.235E+5"},
                      ShownCase{0.5, ".", "0.5"}, ShownCase{0.05, ".", "0.05"},
                      ShownCase{0.0504, ".", "5.04E-2"}, ShownCase{0.1234, ".", "1.234E-1"},
                      ShownCase{0.005, ".", "5.0E-3"}, ShownCase{0.0, ".", "0"}, ShownCase{-2.0, ".", "-2"},
                      ShownCase{1.5f, ".", "1.5"}, ShownCase{std::int32_t{0}, ".", "0.0E+0"},
                      ShownCase{std::int32_t{10000}, ".", "10000"},
                      ShownCase{std::int32_t{10001}, ".", "1.0E+4"},
                      ShownCase{std::int32_t{-50000}, ".", "-50000"}, ShownCase{std::int16_t{-1}, ".", "-1"},
                      ShownCase{std::uint8_t{7}, ".", "7"}, ShownCase{"abc 1.5", ".", "abc 1.5"},
                      ShownCase{true, ".", "True"}, ShownCase{automation::Variant(), ".", ""},
                      ShownCase{automation::Variant::Null(), ".", ""}, ShownCase{5.5, ",", "5,5"},
                      ShownCase{5.00001, ",", "5"}, ShownCase{0.1234, ",", "1,234E-1"},
                      ShownCase{"5.5", ",", "5.5"}, ShownCase{automation::Currency{12345}, ",", "1,23"}));

TEST_F(RegionalSeparators, ByValLeavesTheCallersValueAlone) {
  Use(".", ",");
  const automation::Variant value(12.3456);
  EXPECT_EQ(Var2Str4GUIByVal(value), "12.35");
  EXPECT_EQ(automation::CDbl(value), 12.3456);
}

TEST_F(RegionalSeparators, ReadsOnlyNumbersOfTheRegionalRules) {
  Use(",", ".");
  struct Read {
    const char* text;
    double number;
  };
  for (const Read& read : {Read{"", 0}, Read{" ", 0}, Read{"abc", 0}, Read{" 1,5 ", 1.5},
                           Read{"-2,5E3", -2500}, Read{"1.234,5", 1234.5}, Read{"1.5", 0}})
    EXPECT_EQ(StrToDbl(read.text), read.number) << '"' << read.text << '"';
  EXPECT_EQ(NormalizeNumberText(" 1,5 "), " 1,5 ");
}

TEST_F(RegionalSeparators, ComparesNumbersAsTheyAreShown) {
  for (const char* decimal : {".", ","}) {
    Use(decimal, decimal == std::string(".") ? "," : ".");
    EXPECT_TRUE(IsEqualAsDisplayed(1.0004, 1.0001)) << decimal;
    EXPECT_FALSE(IsEqualAsDisplayed(0.1234, 0.1235)) << decimal;
    EXPECT_TRUE(IsEqualAsDisplayed(0.0, 0.0)) << decimal;
    EXPECT_DOUBLE_EQ(RoundSignificant(0.000123456789), 0.000123457) << decimal;
    EXPECT_EQ(RoundSignificant(0.0), 0.0) << decimal;
    EXPECT_DOUBLE_EQ(RoundSignificant(-98765432.1), -98765400.0) << decimal;
  }
}

}  // namespace
}  // namespace Mervane
