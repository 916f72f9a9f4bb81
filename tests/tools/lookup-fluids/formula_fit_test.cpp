// The fits give back the formula that made their samples, and judge a formula by its largest
// relative deviation.
#include "tools/lookup-fluids/formula_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lookup_fluids {
namespace {

const Range kRange{243.15, 373.15, 100, 20e5};

TEST(FormulaFitTest, APolynomialIsFoundAgainFromItsOwnValues) {
  const Polynomial made{1040.5, 0.0123, 2.75, -0.0042};
  std::vector<Sample> samples = ConditionsOf(kRange, 0.0);
  for (Sample& sample : samples) sample.dValue = PolynomialValue(made, sample.dTempK, sample.dPressPa);
  const Polynomial found = FitPolynomial(samples);
  for (std::size_t k = 0; k < made.size(); ++k) EXPECT_NEAR(found[k], made[k], 1e-6 * std::abs(made[k])) << k;
}

TEST(FormulaFitTest, AnAntoineEquationIsFoundAgainFromItsOwnPressures) {
  // Ethanol's published constants, on the pole grid of the search.
  const Antoine made{5.37229, -1670.409, -40.25};
  std::vector<Sample> samples;
  for (double dTempK = 273.15; dTempK <= 352.15; dTempK += 1)
    samples.push_back({dTempK, 0, AntoinePressurePa(made, dTempK)});
  const Antoine found = FitAntoine(samples);
  EXPECT_NEAR(found.A, made.A, 1e-6);
  EXPECT_NEAR(found.B, made.B, 1e-3);
  EXPECT_EQ(found.C, made.C);
}

TEST(FormulaFitTest, TheLargestDeviationIsRelativeAndAMissingValueIsInfinite) {
  const std::vector<Sample> samples{{300, 1e5, 2.0}, {310, 1e5, 4.0}};
  EXPECT_NEAR(LargestDeviation(samples, [](double dTempK, double) { return dTempK < 305 ? 2.1 : 3.9; }), 0.05,
              1e-12);
  EXPECT_TRUE(std::isinf(LargestDeviation(samples, [](double, double) { return std::nan(""); })));
}

TEST(FormulaFitTest, ARangeIsSampledAtItsEdgesAndAtNormalPressure) {
  constexpr double kTempCriticalK = 304.1282;
  const std::vector<Sample> samples = ConditionsOf(kRange, kTempCriticalK);
  const auto has = [&](double dTempK, double dPressPa) {
    return std::any_of(samples.begin(), samples.end(), [&](const Sample& s) {
      return std::abs(s.dTempK - dTempK) < 1e-9 && std::abs(s.dPressPa - dPressPa) < 1e-6;
    });
  };
  for (double dTempK : {kRange.dTempMinK, kRange.dTempMaxK, kTempCriticalK})
    for (double dPressPa : {kRange.dPressMinPa, 101325.0, kRange.dPressMaxPa})
      EXPECT_TRUE(has(dTempK, dPressPa));
  // Every kelvin along the lowest and highest pressure, where a condensing fluid's formula strays
  // first; every twentieth of the pressure span along the lowest, highest and critical temperature.
  for (double dTempK = kRange.dTempMinK; dTempK <= kRange.dTempMaxK; dTempK += 1.0) {
    EXPECT_TRUE(has(dTempK, kRange.dPressMinPa)) << dTempK;
    EXPECT_TRUE(has(dTempK, kRange.dPressMaxPa)) << dTempK;
  }
  for (double dTempK : {kRange.dTempMinK, kRange.dTempMaxK, kTempCriticalK})
    for (int k = 0; k <= 20; ++k)
      EXPECT_TRUE(has(dTempK, kRange.dPressMinPa + (kRange.dPressMaxPa - kRange.dPressMinPa) * k / 20)) << k;
  // A critical temperature outside the range adds nothing.
  EXPECT_EQ(ConditionsOf(kRange, 400.0).size(), ConditionsOf(kRange, 0.0).size());
  EXPECT_LT(ConditionsOf(kRange, 0.0).size(), samples.size());
}

}  // namespace
}  // namespace lookup_fluids
