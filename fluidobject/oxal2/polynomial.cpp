/*
 * Fits a cubic to measured points and reports how far the points lie from it. The point count,
 * points and ranges must be in place before CalcPolynomial, which scales them to fractions, builds
 * the normal equations and solves them by elimination. The result is kept twice: in adCubic_ for
 * CalcFitError, and among the constants that asPC reads. CalcFitError therefore needs a successful
 * fit before it.
 */
#include "fluidobject/oxal2/polynomial.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "automation/runtime_error.h"

namespace Oxal2 {

namespace {

constexpr const char* kPolynomialSource = "Oxal2.Polynomial";
// A fraction of the capacity span: with capacities from 0 to 200, a point may lie up to 1 away
// from the curve.
constexpr double kAllowedDeviation = 0.005;

// Solves the square system a·x = b by elimination with partial pivoting; nothing when the
// system is singular.
template <std::size_t N>
std::optional<std::array<double, N>> Solve(std::array<std::array<double, N>, N> a, std::array<double, N> b) {
  for (std::size_t col = 0; col < N; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < N; ++row) {
      // Taking the largest entry as pivot keeps each factor below at most 1 in size, which limits
      // the growth of rounding errors.
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    }
    // When even the largest remaining entry is zero, the column cannot be eliminated; leaving here
    // also keeps the divisions below from dividing by zero.
    if (a[pivot][col] == 0) return std::nullopt;
    std::swap(a[pivot], a[col]);
    std::swap(b[pivot], b[col]);
    for (std::size_t row = col + 1; row < N; ++row) {
      // Worked out before the inner loop because its first pass, k = col, overwrites a[row][col].
      const double factor = a[row][col] / a[col][col];
      for (std::size_t k = col; k < N; ++k) a[row][k] -= factor * a[col][k];
      b[row] -= factor * b[col];
    }
  }
  std::array<double, N> x{};
  // Back substitution from the last unknown to the first, so each x[k] used is already known. The
  // test comes before the decrement, which lets the unsigned index reach 0 without wrapping.
  for (std::size_t col = N; col-- > 0;) {
    double sum = b[col];
    for (std::size_t k = col + 1; k < N; ++k) sum -= a[col][k] * x[k];
    x[col] = sum / a[col][col];
  }
  return x;
}

// Least squares over the powers first..3 of u, by the normal equations.
template <std::size_t N>
std::optional<std::array<double, 4>> FitPowers(const std::vector<std::pair<double, double>>& points) {
  // Four unknowns start at power 0, three at power 1, which leaves out the constant term.
  constexpr std::size_t first = 4 - N;
  std::array<std::array<double, N>, N> normal{};
  std::array<double, N> right{};
  for (const auto& [u, f] : points) {
    std::array<double, N> powers{};
    // std::pow(0, 0) is 1, so a point at u = 0 still counts towards the constant term.
    for (std::size_t i = 0; i < N; ++i) powers[i] = std::pow(u, static_cast<double>(first + i));
    for (std::size_t i = 0; i < N; ++i) {
      // With N = 3, a point u = 0.5, f = 0.4 has powers 0.5, 0.25 and 0.125; it adds 0.2, 0.1 and
      // 0.05 to right, and 0.125 to normal[0][1].
      right[i] += powers[i] * f;
      for (std::size_t j = 0; j < N; ++j) normal[i][j] += powers[i] * powers[j];
    }
  }
  const auto solved = Solve<N>(normal, right);
  if (!solved) return std::nullopt;
  std::array<double, 4> cubic{};
  for (std::size_t i = 0; i < N; ++i) cubic[first + i] = (*solved)[i];
  return cubic;
}

std::string PercentText(double dPercent) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, dPercent, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

}  // namespace

void Polynomial::ThrowSubscriptOutOfRange() {
  throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kPolynomialSource);
}

// The sign is tested before the cast, which would turn -1 into a huge size. New points start as
// zeros and empty strings. The old fit is dropped, but its constants stay readable through asPC
// until the next successful fit.
void Polynomial::nNrOfPoints(std::int16_t nValue) {
  if (nValue < 0) throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kPolynomialSource);
  const auto size = static_cast<std::size_t>(nValue);
  adX_.resize(size);
  adY_.resize(size);
  adZ_.resize(size);
  asNominal_.resize(size);
  adCubic_.reset();
}

// The fit and its check both scale by these values, so set them before CalcPolynomial and leave
// them alone until CalcFitError has run.
void Polynomial::SetRanges(double dOutputLow, double dOutputHigh, double dCapacityLow, double dCapacityHigh,
                           double dSetPointLow, double dSetPointHigh) {
  dOutputLow_ = dOutputLow;
  dOutputHigh_ = dOutputHigh;
  dCapacityLow_ = dCapacityLow;
  dCapacityHigh_ = dCapacityHigh;
  dSetPointLow_ = dSetPointLow;
  dSetPointHigh_ = dSetPointHigh;
}

// An output of 12 in a range of 4 to 20 gives 0.5. The span must not be zero, which CalcPolynomial
// tests before calling this.
double Polynomial::OutputFraction(int nIndex) const {
  return (adX(nIndex) - dOutputLow_) / (dOutputHigh_ - dOutputLow_);
}

double Polynomial::FlowFraction(int nIndex) const {
  return (adY(nIndex) - dCapacityLow_) / (dCapacityHigh_ - dCapacityLow_);
}

// Evaluates the cubic by Horner's scheme; adCubic_ must hold a value.
double Polynomial::Fitted(double dOutputFraction) const {
  const double u = dOutputFraction;
  const auto& c = *adCubic_;
  return c[0] + u * (c[1] + u * (c[2] + u * c[3]));
}

std::string Polynomial::CalcPolynomial() {
  // Dropped first, so that after any error return CalcFitError reports a missing fit instead of
  // judging an old one.
  adCubic_.reset();
  const std::size_t nrOfUnknowns = bUseZeroPoint_ ? 3 : 4;
  if (adX_.size() < nrOfUnknowns) return "Too few points for the polynomial fit.";
  if (dOutputHigh_ == dOutputLow_ || dCapacityHigh_ == dCapacityLow_) {
    return "The output or capacity range of the polynomial fit is zero.";
  }
  std::vector<std::pair<double, double>> points;
  points.reserve(adX_.size());
  for (int n = 0; n < nNrOfPoints(); ++n) points.emplace_back(OutputFraction(n), FlowFraction(n));
  const auto cubic = bUseZeroPoint_ ? FitPowers<3>(points) : FitPowers<4>(points);
  // Happens, for example, when all points lie at output fraction 0: the higher powers are then all
  // zero.
  if (!cubic) return "The points of the polynomial fit do not determine a cubic.";
  adCubic_ = cubic;
  adConstants_ = {};
  for (std::size_t i = 0; i < 4; ++i) adConstants_[8 + i] = (*cubic)[i];
  adConstants_[13] = 1;
  return "";
}

std::string Polynomial::CalcFitError() const {
  if (!adCubic_) return "The polynomial has not been fitted.";
  double dLargest = 0;
  int nLargest = -1;
  for (int n = 0; n < nNrOfPoints(); ++n) {
    const double dDeviation = std::fabs(Fitted(OutputFraction(n)) - FlowFraction(n));
    // The strict comparison names the first of equally distant points. nLargest stays -1 only
    // while dLargest is 0, and that case returns before the text is built.
    if (dDeviation > dLargest) {
      dLargest = dDeviation;
      nLargest = n;
    }
  }
  if (dLargest <= kAllowedDeviation) return "";
  return "The polynomial fit deviates " + PercentText(100 * dLargest) + " % of full scale at point " +
         std::to_string(nLargest) + ".";
}

double Polynomial::asPC(int nIndex) const { return At(adConstants_, nIndex); }

}  // namespace Oxal2
