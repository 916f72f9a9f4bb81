#include "app/core/number_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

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

// A typed number is taken as typed up to the digits its box keeps and refused beyond them, in
// either separator; a text that is no number is left to its box's own refusal.
TEST_F(RegionalSeparators, RefusesATypedNumberWithMoreDigitsThanItsBoxKeeps) {
  struct Case {
    const char* sTyped;
    KeptDigits kept;
    const char* sTip;  // with "." as the separator
  };
  const KeptDigits three{3, true};
  for (const Case& c :
       {Case{"20.0001", {}, ""}, Case{"20.00010000", {}, ""}, Case{"123456", {}, ""}, Case{"1.8E-05", {}, ""},
        Case{"abc", {}, ""}, Case{"", {}, ""},
        Case{"20.1234567",
             {},
             "Temperature 20.1234567 has more digits than the fluidset keeps: at most 6 significant digits"},
        Case{"1234567",
             {},
             "Temperature 1234567 has more digits than the fluidset keeps: at most 6 significant digits"},
        Case{"1.234", three, ""}, Case{"1.2340", three, ""},
        Case{"1.0001", three, "Temperature 1.0001 has more digits than the box keeps: at most 3 decimals"}}) {
    for (const char* decimal : {".", ","}) {
      Use(decimal, decimal == std::string(".") ? "," : ".");
      std::string sTyped = c.sTyped;
      if (decimal == std::string(",")) std::replace(sTyped.begin(), sTyped.end(), '.', ',');
      std::string sTip = c.sTip;
      if (decimal == std::string(",")) {
        const std::size_t uAt = sTip.find(c.sTyped);
        if (uAt != std::string::npos) sTip.replace(uAt, std::string(c.sTyped).size(), sTyped);
      }
      EXPECT_EQ(TooManyDigitsTip("Temperature", sTyped, c.kept), sTip) << sTyped;
      EXPECT_EQ(TooManyDigitsLine("Temperature", sTyped, c.kept), sTip.empty() ? "" : sTip + ".") << sTyped;
    }
  }
}

// A number typed, with no more digits than are kept, is the held one when it is the held one as
// shown or to every kept digit; a calculation's result with more digits is compared as displayed.
TEST_F(RegionalSeparators, AHeldNumberIsTheOneShownOrTypedToEveryKeptDigit) {
  Use(".", ",");
  const float fHeld = 1.23456F;  // as the instrument holds it
  for (const auto& [dValue, dHeld, bSame] : std::initializer_list<std::tuple<double, double, bool>>{
           {1.235, 1.23456, true},  // typed as the box showed the held number
           {1.23456, fHeld, true},  // typed to every kept digit
           {1.2351, 1.235, false},  // more digits than shown: typed, not the held one
           {20.0001, 20, false},
           {20, 20, true},
           {1.23500001, 1.235, true},  // a calculation's result, as displayed
           {1.23534567, 1.235, true}}) {
    EXPECT_EQ(IsHeldAsShown(dValue, dHeld), bSame) << dValue << " / " << dHeld;
  }
}

}  // namespace
}  // namespace Mervane
