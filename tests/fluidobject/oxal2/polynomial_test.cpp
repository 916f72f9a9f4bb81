// The stand-in's polynomial object: a cubic of the flow fraction against the output fraction,
// fitted by least squares, and its error texts.

#include "fluidobject/oxal2/polynomial.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "automation/runtime_error.h"

namespace Oxal2 {
namespace {

constexpr double kOutputLow = 0.5, kOutputHigh = 4.5, kCapacityLow = 2, kCapacityHigh = 12;

// Points of the cubic with constants c (flow fraction against output fraction) over the ranges.
void LoadCubic(Polynomial& polynomial, const std::array<double, 4>& c, int nrOfPoints) {
  polynomial.SetRanges(kOutputLow, kOutputHigh, kCapacityLow, kCapacityHigh, 0, 100);
  polynomial.nNrOfPoints(static_cast<std::int16_t>(nrOfPoints));
  for (int n = 0; n < nrOfPoints; ++n) {
    const double u = n / (nrOfPoints - 1.0);
    const double f = c[0] + u * (c[1] + u * (c[2] + u * c[3]));
    polynomial.adX(n, kOutputLow + u * (kOutputHigh - kOutputLow));
    polynomial.adY(n, kCapacityLow + f * (kCapacityHigh - kCapacityLow));
    polynomial.adZ(n, 100 * u);
    polynomial.asNominal(n, std::to_string(static_cast<int>(100 * u)) + " %");
  }
}

TEST(Oxal2Polynomial, PointsOnACubicGiveItsConstantsAndTheFixedTail) {
  const struct {
    const char* name;
    bool bUseZeroPoint;
    std::array<double, 4> c;
  } cases[] = {{"free constant term", false, {0.02, 0.7, 0.5, -0.22}},
               {"zero point", true, {0, 1.1, -0.3, 0.2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Polynomial polynomial;
    polynomial.bUseZeroPoint(c.bUseZeroPoint);
    LoadCubic(polynomial, c.c, 11);
    ASSERT_EQ(polynomial.CalcPolynomial(), "");
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(polynomial.asPC(8 + i), c.c[static_cast<std::size_t>(i)], 1e-9) << i;
    }
    if (c.bUseZeroPoint) {
      EXPECT_EQ(polynomial.asPC(8), 0);
    }
    EXPECT_EQ(polynomial.asPC(12), 0);
    EXPECT_EQ(polynomial.asPC(13), 1);
    EXPECT_EQ(polynomial.asPC(14), 0);
    EXPECT_EQ(polynomial.asPC(15), 0);
    EXPECT_EQ(polynomial.CalcFitError(), "");
  }
}

TEST(Oxal2Polynomial, AFitThatCannotBeMadeSaysWhy) {
  const std::string sTooFew = "Too few points for the polynomial fit.";
  const std::string sNoRange = "The output or capacity range of the polynomial fit is zero.";
  const struct {
    const char* name;
    bool bUseZeroPoint;
    int nrOfPoints;
    double dOutputHigh, dCapacityHigh;
    std::string sExpected;
  } cases[] = {
      {"three points, four constants", false, 3, kOutputHigh, kCapacityHigh, sTooFew},
      {"two points, three constants", true, 2, kOutputHigh, kCapacityHigh, sTooFew},
      {"three points, zero point", true, 3, kOutputHigh, kCapacityHigh, ""},
      {"no output span", false, 6, kOutputLow, kCapacityHigh, sNoRange},
      {"no capacity span", false, 6, kOutputHigh, kCapacityLow, sNoRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Polynomial polynomial;
    polynomial.bUseZeroPoint(c.bUseZeroPoint);
    LoadCubic(polynomial, {0, 1, 0, 0}, c.nrOfPoints);
    polynomial.SetRanges(kOutputLow, c.dOutputHigh, kCapacityLow, c.dCapacityHigh, 0, 100);
    EXPECT_EQ(polynomial.CalcPolynomial(), c.sExpected);
  }
}

TEST(Oxal2Polynomial, APointOffTheCubicIsNamedWithItsDeviation) {
  Polynomial polynomial;
  LoadCubic(polynomial, {0, 0.8, 0.3, -0.1}, 11);
  polynomial.adY(6, polynomial.adY(6) + 0.01 * (kCapacityHigh - kCapacityLow));
  ASSERT_EQ(polynomial.CalcPolynomial(), "");
  const std::string sError = polynomial.CalcFitError();
  EXPECT_EQ(sError.rfind("The polynomial fit deviates 0.", 0), 0u) << sError;
  EXPECT_NE(sError.find(" % of full scale at point 6."), std::string::npos) << sError;
}

TEST(Oxal2Polynomial, AnIndexOutsideThePointsRaisesError9) {
  Polynomial polynomial;
  polynomial.nNrOfPoints(2);
  EXPECT_THROW(polynomial.adX(2, 1), automation::RuntimeError);
  EXPECT_THROW(polynomial.asPC(16), automation::RuntimeError);
  try {
    polynomial.adY(-1, 1);
    ADD_FAILURE() << "no error";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(error.Number(), automation::error::kSubscriptOutOfRange);
  }
}

}  // namespace
}  // namespace Oxal2
