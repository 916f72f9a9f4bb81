// The 14-digit comparisons, the slope, the certificate test and the line joining of warnings.
#include "conversion/mod_kvn_functions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "automation/regional_settings.h"
#include "conversion/mod_main.h"
#include "framework/mod_main.h"
#include "tests/automation/error_number.h"

namespace KVNMultiFluidDLL {
namespace {

using modKVNFunctions::IsGreater;
using modKVNFunctions::IsLess;

// Holds the number comparisons to 14 significant digits and checks the small helpers for slopes,
// certificate numbers, warning lines and difference lines. A single table of number pairs feeds
// IsGreater, IsLess and IsEqualFormatted, so the three answers must agree with one another for
// every pair. The fixture runs its tests once under the environment's separators and once under a
// decimal comma. The regional override is state shared between tests, so whoever sets it has to
// lift it again.
struct OrderCase {
  double a;
  double b;
  bool bGreater;
  bool bLess;
};

// 1.0000000000001 differs from 1 in its 14th digit and counts as greater; one more zero moves the
// difference to the 15th digit and the two count as equal. The last rows check that values at both
// ends of the double range still order.
constexpr OrderCase kOrderCases[] = {
    {1.0000000000001, 1, true, false},
    {1, 1.0000000000001, false, true},
    // The difference lies beyond the 14th significant digit.
    {1.00000000000001, 1, false, false},
    {1, 1.00000000000001, false, false},
    {0.30000000000000004, 0.3, false, false},
    {-2, -1, false, true},
    {-1e-300, 1e-300, false, true},
    {123456.78901234, 123456.78901233, true, false},
    {4.9406564584124654e-324, 0, true, false},
    {1.7976931348623157e308, 1.7976931348622e308, true, false},
};

// The regional decimal separator plays no part in the comparisons.
class FourteenDigitComparison : public ::testing::TestWithParam<std::optional<automation::NumberSeparators>> {
 protected:
  FourteenDigitComparison() { automation::RegionalSettings::OverrideUser(GetParam()); }
  // Lifts the override even after a failed test, so that later tests see the environment's
  // separators again.
  ~FourteenDigitComparison() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
};

TEST_P(FourteenDigitComparison, OrdersOnlyWithinFourteenSignificantDigits) {
  for (const auto& row : kOrderCases) {
    SCOPED_TRACE(std::to_string(row.a) + " against " + std::to_string(row.b));
    EXPECT_EQ(IsGreater(row.a, row.b), row.bGreater);
    EXPECT_EQ(IsLess(row.a, row.b), row.bLess);
    EXPECT_EQ(IsEqualFormatted(row.a, row.b), !row.bGreater && !row.bLess);
  }
}

TEST_P(FourteenDigitComparison, AValueIsNeitherGreaterNorLessThanItself) {
  for (const double a : {0.0, -0.0, 1.0, -7.25, 0.1, 1e-300, 1e308, -1e-307}) {
    SCOPED_TRACE(a);
    EXPECT_FALSE(IsGreater(a, a));
    EXPECT_FALSE(IsLess(a, a));
    EXPECT_TRUE(IsEqualFormatted(a, a));
  }
}

// Like VB's Format the form takes 15 significant digits first: ...446 becomes ...45 and then
// ...5, where rounding straight to 14 digits keeps ...4.
TEST_P(FourteenDigitComparison, RoundsThroughFifteenDigitsFirst) {
  EXPECT_TRUE(IsEqualFormatted(1.234567890123446, 1.2345678901235));
  // The framework's comparison rounds once and sees two different numbers here, so neither
  // function can stand in for the other.
  EXPECT_FALSE(framework::IsDoubleEqual14Digits(1.234567890123446, 1.2345678901235));
  EXPECT_EQ(FourteenDigitForm(1.234567890123446), 1.2345678901235);
}

INSTANTIATE_TEST_SUITE_P(Separators, FourteenDigitComparison,
                         ::testing::Values(std::nullopt, automation::NumberSeparators{",", "."}),
                         [](const auto& info) { return info.param ? "DecimalComma" : "Environment"; });

TEST(FormattedDifference, BeyondTheDoubleRangeIsAnOverflow) {
  // Both values are valid doubles, but their difference of 3.4e308 is not, and the comparison
  // raises an error instead of giving an answer.
  EXPECT_EQ(automation::ErrorNumberOf([] { IsGreater(1.7e308, -1.7e308); }), automation::error::kOverflow);
}

TEST(CalcSlope, IsTheRiseOverTheRunAndEqualXRaisesDivisionByZeroOrOverflowWithNoRise) {
  // The arguments run y1, x1, y2, x2: (3 - 1) / (2 - 0) = 1, and below (-1 - 5) / (4 - 1) = -2.
  EXPECT_EQ(modKVNFunctions::CalcSlope(1, 0, 3, 2), 1);
  EXPECT_EQ(modKVNFunctions::CalcSlope(5, 1, -1, 4), -2);
  const struct {
    double dY1, dX1, dY2, dX2;
    std::int32_t lError;
  } cases[] = {{1, 3, 2, 3, automation::error::kDivisionByZero},
               {1, 3, 1, 3, automation::error::kOverflow},
               {0, 0, 0, 0, automation::error::kOverflow}};
  for (const auto& c : cases) {
    EXPECT_EQ(automation::ErrorNumberOf([&] { modKVNFunctions::CalcSlope(c.dY1, c.dX1, c.dY2, c.dX2); }),
              c.lError)
        << c.dY1 << " " << c.dX1 << " " << c.dY2 << " " << c.dX2;
  }
}

TEST(IsJSTCertificate, FindsTheMarkerWithItsSlashInAnyLetterCase) {
  // The slash must stand directly before the letters, while further text may follow them.
  const struct {
    const char* sCertNr;
    bool bJST;
  } rows[] = {{"C-1234/JST", true}, {"c-1234/jst/CL", true}, {"/Jst", true},
              {"C-1234JST", false}, {"C-1234/JS T", false},  {"", false}};
  for (const auto& row : rows)
    EXPECT_EQ(modKVNFunctions::IsJSTCertificate(row.sCertNr), row.bJST) << row.sCertNr;
}

// The separator appears only between two filled parts, so a first warning does not start with a
// blank line.
TEST(AddLine, JoinsWithCrLfAndLeavesOutEmptyParts) {
  EXPECT_EQ(AddLine("", "b"), "b");
  EXPECT_EQ(AddLine("a", ""), "a");
  EXPECT_EQ(AddLine("a", "b"), "a\r\nb");
  EXPECT_EQ(AddLine("", ""), "");
}

TEST(FormatCompareDifference, NamesTheSecondValueByTheTypeOfTheFirst) {
  using automation::Variant;
  // Double, Long and Integer values are labelled "calculated", Boolean and String values
  // "destination". A Single gets the unsupported text in place of its values.
  const struct {
    Variant vntA;
    Variant vntB;
    std::string sLine;
  } cases[] = {
      {Variant(1.5), Variant(2.0), "dCapacity, source: 1.5, calculated: 2\r\n"},
      {Variant(std::int32_t{3}), Variant(std::int32_t{4}), "dCapacity, source: 3, calculated: 4\r\n"},
      {Variant(std::int16_t{3}), Variant(std::int16_t{4}), "dCapacity, source: 3, calculated: 4\r\n"},
      {Variant(true), Variant(false), "dCapacity, source: True, destination: False\r\n"},
      {Variant(std::string("N2")), Variant(std::string("Ar")), "dCapacity, source: N2, destination: Ar\r\n"},
      {Variant(1.5F), Variant(2.0F), "dCapacity,  source: Single unsupported format type!\r\n"},
  };
  automation::RegionalSettings::OverrideUser(automation::NumberSeparators{".", ","});
  for (const auto& c : cases) {
    EXPECT_EQ(modKVNFunctions::FormatCompareDifference("dCapacity", c.vntA, c.vntB), c.sLine);
  }
  // The checks above are EXPECTs because an ASSERT would return early and skip this reset.
  automation::RegionalSettings::OverrideUser(std::nullopt);
}

}  // namespace
}  // namespace KVNMultiFluidDLL
