#include "app/core/number_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
  // A negative zero is the 0 every box shows and says.
  for (const char* zero : {"-0", " -0 ", "-0,0", "-0E3"}) {
    EXPECT_EQ(NormalizeNumberText(zero), "0") << '"' << zero << '"';
    EXPECT_FALSE(std::signbit(*TypedNumber(zero))) << '"' << zero << '"';
  }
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

// A number is the held one when it equals it to every kept digit: the box shows the held number
// with all of them, so one that only looks like it with fewer digits is another number.
TEST_F(RegionalSeparators, AHeldNumberIsTheOneEqualToEveryKeptDigit) {
  Use(".", ",");
  const float fHeld = 1.23456F;  // as the instrument holds it
  const KeptDigits three{3, true};
  for (const auto& [dValue, dHeld, kept, bSame] :
       std::initializer_list<std::tuple<double, double, KeptDigits, bool>>{
           {1.23456, fHeld, {}, true},
           {1.235, 1.23456, {}, false},  // looks like it with four digits only
           {1.5, 1.5001, {}, false},
           {1.2351, 1.235, {}, false},
           {20.0001, 20, {}, false},
           {20, 20, {}, true},
           {1.23500001, 1.235, {}, true},
           {1.23534567, 1.235, {}, false},
           {2.236, 2.2360680, three, true},  // the speed keeps three decimals
           {2.237, 2.2360680, three, false}}) {
    EXPECT_EQ(IsHeldAsShown(dValue, dHeld, kept), bSame) << dValue << " / " << dHeld;
  }
}

// What a box shows of a number is every digit the fluidset keeps of it, in the form Var2Str4GUI
// gives where that shows them all.
TEST_F(RegionalSeparators, ABoxShowsEveryDigitKept) {
  for (const auto& [dValue, sDot, sComma] :
       std::initializer_list<std::tuple<double, const char*, const char*>>{
           {1.5, "1.5", "1,5"},
           {1.5001, "1.5001", "1,5001"},
           {static_cast<double>(1.5001F), "1.5001", "1,5001"},  // as the instrument holds it
           {70.001, "70.001", "70,001"},
           {60, "60", "60"},
           {60.001, "60.001", "60,001"},
           {4.01234, "4.01234", "4,01234"},
           {47.71839, "47.7184", "47,7184"},
           {1234.56, "1234.56", "1234,56"},
           {1.4845717E-5, "1.48457E-5", "1,48457E-5"},
           {123456.7, "1.23457E+5", "1,23457E+5"},
           {0.15001, "1.5001E-1", "1,5001E-1"},
           {0.5, "0.5", "0,5"},
           {-2.00001, "-2.00001", "-2,00001"},
           {0, "0", "0"}}) {
    Use(".", ",");
    EXPECT_EQ(KeptNumberText(dValue), sDot) << dValue;
    EXPECT_EQ(StrToDbl(KeptNumberText(dValue)), RoundSignificant(dValue)) << dValue;
    Use(",", ".");
    EXPECT_EQ(KeptNumberText(dValue), sComma) << dValue;
  }
}

// A number the program sets is the kept one, and a range's end is kept inward.
TEST_F(RegionalSeparators, ANumberTheProgramSetsIsKeptWithinItsRange) {
  Use(".", ",");
  const KeptDigits three{3, true};
  for (const auto& [dValue, dMin, dMax, kept, dKept] :
       std::initializer_list<std::tuple<double, double, double, KeptDigits, double>>{
           {47.71839, 1.19, 47.71839, {}, 47.7183},  // the end, rounded up, is kept below it
           {1.195128, 1.195128, 47.7, {}, 1.19513},  // the start, rounded up, stays within
           {1.195122, 1.195122, 47.7, {}, 1.19513},  // the start, rounded down, is kept above it
           {49.70374, 1, 60, {}, 49.7037},           // within: simply rounded
           {1.4845717E-5, 0, 1, {}, 1.48457E-5},
           {9.999996, 1, 9.999996, {}, 9.99999},  // rounding up across a decade
           {70, 1, 80, {}, 70},
           {4.9996, 0.2, 4.9996, three, 4.999}}) {
    const double dResult = KeptWithin(dValue, dMin, dMax, kept);
    EXPECT_DOUBLE_EQ(dResult, dKept) << dValue;
    EXPECT_GE(dResult, dMin) << dValue;
    EXPECT_LE(dResult, dMax) << dValue;
    EXPECT_EQ(dResult, kept.bDecimals ? dResult : RoundSignificant(dResult)) << dValue;
  }
}

}  // namespace
}  // namespace Mervane
