#include "tools/lookup-fluids/formula_fit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/pelorix/least_squares.h"

namespace lookup_fluids {

namespace {

constexpr double kCelsiusZeroK = 273.15;
constexpr double kLargestTempStepK = 5.0;
constexpr double kEdgeTempStepK = 1.0;
constexpr int kPressureSteps = 20;
// Reweighting rounds of the polynomial search: each leans the least squares toward the samples
// that deviate most, the way to the smallest largest deviation.
constexpr int kReweightings = 60;

double Celsius(double dTempK) { return dTempK - kCelsiusZeroK; }
double BarAboveOne(double dPressPa) { return dPressPa / kPaPerBar - 1.0; }

// Least squares of weighted rows: sample s has the row basis[k](s) and the value y[s].
std::vector<double> FitRows(std::size_t count, const pelorix::Basis& basis,
                            const std::function<double(std::size_t)>& y) {
  std::vector<double> index(count);
  std::vector<double> values(count);
  for (std::size_t s = 0; s < count; ++s) {
    index[s] = static_cast<double>(s);
    values[s] = y(s);
  }
  return pelorix::FitLeastSquares(index, values, basis);
}

// Every dLargestStepK or less from the lowest to the highest temperature of the range.
std::vector<double> TemperatureSteps(const Range& range, double dLargestStepK) {
  const double dSpanK = range.dTempMaxK - range.dTempMinK;
  const int iSteps = std::max(1, static_cast<int>(std::ceil(dSpanK / dLargestStepK)));
  std::vector<double> temperatures;
  for (int i = 0; i <= iSteps; ++i) temperatures.push_back(range.dTempMinK + dSpanK * i / iSteps);
  return temperatures;
}

std::vector<double> InsideTemperatures(const Range& range, double dTempCriticalK) {
  std::vector<double> temperatures = TemperatureSteps(range, kLargestTempStepK);
  if (dTempCriticalK > range.dTempMinK && dTempCriticalK < range.dTempMaxK)
    temperatures.push_back(dTempCriticalK);
  return temperatures;
}

}  // namespace

std::vector<Sample> ConditionsOf(const Range& range, double dTempCriticalK) {
  std::vector<double> pressures;
  for (int i = 0; i <= kPressureSteps; ++i)
    pressures.push_back(range.dPressMinPa + (range.dPressMaxPa - range.dPressMinPa) * i / kPressureSteps);
  if (kNormalPressurePa > range.dPressMinPa && kNormalPressurePa < range.dPressMaxPa)
    pressures.push_back(kNormalPressurePa);
  std::vector<Sample> samples;
  for (double dTempK : InsideTemperatures(range, dTempCriticalK))
    for (double dPressPa : pressures) samples.push_back({dTempK, dPressPa, 0.0});
  for (double dTempK : TemperatureSteps(range, kEdgeTempStepK))
    for (double dPressPa : {range.dPressMinPa, range.dPressMaxPa}) samples.push_back({dTempK, dPressPa, 0.0});
  return samples;
}

std::vector<double> TemperaturesOf(const Range& range, double dTempCriticalK) {
  std::vector<double> temperatures = InsideTemperatures(range, dTempCriticalK);
  const std::vector<double> edges = TemperatureSteps(range, kEdgeTempStepK);
  temperatures.insert(temperatures.end(), edges.begin(), edges.end());
  return temperatures;
}

double LargestDeviation(const std::vector<Sample>& samples,
                        const std::function<double(double dTempK, double dPressPa)>& model) {
  double dLargest = 0;
  for (const Sample& sample : samples) {
    const double dDeviation = std::abs(model(sample.dTempK, sample.dPressPa) / sample.dValue - 1.0);
    if (!std::isfinite(dDeviation)) return std::numeric_limits<double>::infinity();
    dLargest = std::max(dLargest, dDeviation);
  }
  return dLargest;
}

std::string NumberText(double dValue) {
  constexpr int kDigits = 9;
  std::array<char, 32> text{};
  const auto written =
      std::to_chars(text.data(), text.data() + text.size(), dValue, std::chars_format::general, kDigits);
  return {text.data(), written.ptr};
}

double Rounded(double dValue) {
  const std::string sText = NumberText(dValue);
  double dRounded = 0;
  std::from_chars(sText.data(), sText.data() + sText.size(), dRounded);
  return dRounded;
}

double PolynomialValue(const Polynomial& a, double dTempK, double dPressPa) {
  const double t = Celsius(dTempK);
  const double x = BarAboveOne(dPressPa);
  return a[0] + a[1] * t + a[2] * x + a[3] * t * x;
}

Polynomial FitPolynomial(const std::vector<Sample>& samples) {
  std::vector<double> weights(samples.size(), 1.0);
  Polynomial best{};
  double dBest = std::numeric_limits<double>::infinity();
  for (int round = 0; round < kReweightings; ++round) {
    // Rows of relative deviations, weighted: each divided by the value it should give.
    const auto sample = [&](double s) -> const Sample& { return samples[static_cast<std::size_t>(s)]; };
    const auto scale = [&](double s) {
      return std::sqrt(weights[static_cast<std::size_t>(s)]) / sample(s).dValue;
    };
    const auto t = [&](double s) { return Celsius(sample(s).dTempK); };
    const auto x = [&](double s) { return BarAboveOne(sample(s).dPressPa); };
    const pelorix::Basis basis{scale, [&](double s) { return scale(s) * t(s); },
                               [&](double s) { return scale(s) * x(s); },
                               [&](double s) { return scale(s) * t(s) * x(s); }};
    const std::vector<double> fitted = FitRows(samples.size(), basis, [&](std::size_t s) {
      return scale(static_cast<double>(s)) * samples[s].dValue;
    });
    Polynomial candidate{};
    for (std::size_t k = 0; k < candidate.size(); ++k) candidate[k] = Rounded(fitted[k]);
    const auto model = [&](double dTempK, double dPressPa) {
      return PolynomialValue(candidate, dTempK, dPressPa);
    };
    const double dDeviation = LargestDeviation(samples, model);
    if (dDeviation < dBest) {
      dBest = dDeviation;
      best = candidate;
    }
    // Lawson's reweighting: each weight grows with the deviation of its sample.
    double dSum = 0;
    for (std::size_t s = 0; s < samples.size(); ++s) {
      weights[s] *= std::abs(model(samples[s].dTempK, samples[s].dPressPa) / samples[s].dValue - 1.0);
      dSum += weights[s];
    }
    if (!(dSum > 0)) break;
    for (double& weight : weights) weight /= dSum;
  }
  return best;
}

double AntoinePressurePa(const Antoine& antoine, double dTempK) {
  return kPaPerBar * std::pow(10.0, antoine.A + antoine.B / (dTempK + antoine.C));
}

Antoine FitAntoine(const std::vector<Sample>& samples) {
  // For a fixed pole C the equation is linear in A and B.
  constexpr double kLowestPoleK = -150.0;
  constexpr double kPoleStepK = 0.25;
  constexpr int kPoles = 801;
  Antoine best{};
  double dBest = std::numeric_limits<double>::infinity();
  for (int iPole = 0; iPole < kPoles; ++iPole) {
    const double C = kLowestPoleK + kPoleStepK * iPole;
    const auto inverse = [&](double s) { return 1.0 / (samples[static_cast<std::size_t>(s)].dTempK + C); };
    const pelorix::Basis basis{[](double) { return 1.0; }, inverse};
    const std::vector<double> fitted = FitRows(
        samples.size(), basis, [&](std::size_t s) { return std::log10(samples[s].dValue / kPaPerBar); });
    const Antoine candidate{Rounded(fitted[0]), Rounded(fitted[1]), Rounded(C)};
    const double dDeviation = LargestDeviation(
        samples, [&](double dTempK, double) { return AntoinePressurePa(candidate, dTempK); });
    if (dDeviation < dBest) {
      dBest = dDeviation;
      best = candidate;
    }
  }
  return best;
}

}  // namespace lookup_fluids
