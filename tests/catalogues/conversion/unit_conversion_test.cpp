// The steps of a unit conversion with factors given directly: the type check, the divisions by
// zero, the base unit, the conversion values, exact and tolerant comparison.

#include "catalogues/conversion/unit_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "automation/runtime_error.h"
#include "framework/library_profile.h"
#include "framework/mod_main.h"

namespace catalogues {
namespace {

UnitSide Side(std::string sUnit, std::int32_t lTypeCode, UnitFactors factors = {}) {
  return {std::move(sUnit), lTypeCode, [factors] { return factors; }};
}

const framework::modMain& FifteenDigits() {
  static const framework::modMain main(framework::LibraryProfileOf("KVNUnit4"), "KVNUnit4");
  return main;
}

const UnitConversion kExact(FactorComparison::Exact(), true, "KVNUnit3");
const UnitConversion kTolerant(FactorComparison::Tolerant(FifteenDigits()), false, "KVNUnit4");

TEST(UnitTypeCheck, ConnectsFlowsAmongFlowsAndPressuresAmongPressuresOnly) {
  struct Case {
    std::int32_t lFrom;
    std::int32_t lTo;
    std::optional<std::int32_t> lFinding;
    std::string sText;
  };
  const std::vector<Case> cases{
      {700, 700, std::nullopt, ""},
      {200, 200, std::nullopt, ""},
      {700, 710, std::nullopt, ""},
      {730, 700, std::nullopt, ""},
      {100, 110, std::nullopt, ""},
      {120, 120, std::nullopt, ""},
      {710, 100, finding::kNotAFlowUnit, "ConvertUnit: [to] is not a flow unit"},
      {120, 100, finding::kSourceIsPressureDifference,
       "ConvertUnit: Can't convert [from] to another pressure type."},
      {100, 120, finding::kTargetIsPressureDifference,
       "ConvertUnit: Can't convert [to] to another pressure type."},
      {100, 200, finding::kNotAPressureUnit, "ConvertUnit: [to] is not a pressure unit"},
      {120, 700, finding::kNotAPressureUnit, "ConvertUnit: [to] is not a pressure unit"},
      {200, 100, finding::kKindsNotConnected, "ConvertUnit: Can't convert [from] to [to]."},
      {200, 700, finding::kKindsNotConnected, "ConvertUnit: Can't convert [from] to [to]."},
      {1000, 900, finding::kKindsNotConnected, "ConvertUnit: Can't convert [from] to [to]."},
  };
  for (const Case& c : cases) {
    const auto found = CheckUnitTypes(Side("from", c.lFrom), Side("to", c.lTo));
    ASSERT_EQ(found.has_value(), c.lFinding.has_value()) << c.lFrom << " to " << c.lTo;
    if (!found) continue;
    EXPECT_EQ(found->lNumber, *c.lFinding) << c.lFrom << " to " << c.lTo;
    EXPECT_EQ(found->sText, c.sText);
  }
}

TEST(UnitConversionSteps, ComputeBaseValueThenTargetValueInTheirOrderOfOperations) {
  const UnitFactors mbarGauge{1, 1000, 1.01325};
  const UnitFactors psi{0.06894757293168, 1, 0};
  const double v = 1234.5;
  const double expected = ((v * 1 / 1000 + 1.01325) - 0) / (0.06894757293168 / 1);
  for (const UnitConversion* conversion : {&kExact, &kTolerant}) {
    double value = v;
    EXPECT_EQ(conversion->Convert(value, Side("mbar (g)", 100, mbarGauge), Side("psi (a)", 100, psi), 0, 0),
              std::nullopt);
    EXPECT_EQ(value, expected);
  }
}

TEST(UnitConversionSteps, ExactCatalogueHandsABaseValueThroughUntouched) {
  const UnitFactors base{};
  double value = -0.0;
  EXPECT_EQ(kExact.Convert(value, Side("K", 200, base), Side("K", 200, base), 0, 0), std::nullopt);
  EXPECT_TRUE(std::signbit(value));
  // The tolerant catalogue computes v * 1 / 1 + 0, which turns -0 into +0.
  value = -0.0;
  EXPECT_EQ(kTolerant.Convert(value, Side("K", 200, base), Side("K", 200, base), 0, 0), std::nullopt);
  EXPECT_FALSE(std::signbit(value));
}

TEST(UnitConversionSteps, DivisionsByZeroStopWithTheValueOfTheLastCompletedStep) {
  struct Case {
    UnitFactors from;
    UnitFactors to;
    std::int32_t lFinding;
    std::string sText;
    double dValueAfter;
  };
  const std::vector<Case> cases{
      {{2, 0, 0},
       {1, 1, 0},
       finding::kSourceDividesByZero,
       "ConvertUnit: Could not divide by zero (dDivide of [a]).",
       3.0},
      {{2, 1, 1},
       {0, 1, 0},
       finding::kTargetDividesByZero,
       "ConvertUnit: Could not divide by zero (dMultiply of [b]).",
       7.0},
      {{2, 1, 1},
       {1, 0, 0},
       finding::kTargetDividesByZero,
       "ConvertUnit: Could not divide by zero (dDivide of [b]).",
       7.0},
      {{2, 1, 1},
       {0, 0, 0},
       finding::kTargetDividesByZero,
       "ConvertUnit: Could not divide by zero (dDivide of [b]).",
       7.0},
  };
  for (const UnitConversion* conversion : {&kExact, &kTolerant}) {
    for (const Case& c : cases) {
      double value = 3.0;
      const auto found = conversion->Convert(value, Side("a", 500, c.from), Side("b", 500, c.to), 0, 0);
      ASSERT_TRUE(found.has_value()) << c.sText;
      EXPECT_EQ(found->lNumber, c.lFinding);
      EXPECT_EQ(found->sText, c.sText);
      EXPECT_EQ(value, c.dValueAfter) << c.sText;
    }
  }
}

TEST(UnitConversionSteps, ConversionValuesApplyAboveZeroAndOtherThanOne) {
  struct Case {
    double dFrom;
    double dTo;
    double dExpected;
  };
  const std::vector<Case> cases{
      {0, 0, 10.0}, {1, 1, 10.0}, {-2, -4, 10.0},  {1.000001, 0, 10.000010},
      {0, 2, 5.0},  {4, 2, 20.0}, {1.25, 1, 12.5},
  };
  for (const Case& c : cases) {
    double value = 10.0;
    EXPECT_EQ(kExact.Convert(value, Side("kg/s", 700), Side("m3n/s", 710), c.dFrom, c.dTo), std::nullopt);
    EXPECT_DOUBLE_EQ(value, c.dExpected) << c.dFrom << ", " << c.dTo;
  }
}

TEST(UnitConversionSteps, TolerantCatalogueComparesFactorsToFifteenDigits) {
  const double nearlyOne = 1.0 + 4 * std::numeric_limits<double>::epsilon();
  double exact = 10.0;
  EXPECT_EQ(kExact.Convert(exact, Side("a", 700), Side("b", 700), nearlyOne, 0), std::nullopt);
  EXPECT_EQ(exact, 10.0 * nearlyOne);
  double tolerant = 10.0;
  EXPECT_EQ(kTolerant.Convert(tolerant, Side("a", 700), Side("b", 700), nearlyOne, 0), std::nullopt);
  EXPECT_EQ(tolerant, 10.0);
}

TEST(UnitConversionSteps, OverflowIsARunTimeError) {
  double value = 1e300;
  try {
    (void)kExact.Convert(value, Side("a", 500, {1e10, 1, 0}), Side("b", 500), 0, 0);
    FAIL() << "no overflow raised";
  } catch (const automation::RuntimeError& failure) {
    EXPECT_EQ(failure.Number(), automation::error::kOverflow);
  }
}

}  // namespace
}  // namespace catalogues
