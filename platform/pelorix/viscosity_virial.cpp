#include "platform/pelorix/viscosity_virial.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace pelorix {
namespace {

constexpr double kAvogadro = 6.02214076e23;
// Vogel et al. (1998): B* = sum b_i T*^(-i/4), i = 0..6, + b_7 T*^-2.5 + b_8 T*^-5.5.
constexpr double kQuarterPowers[] = {-19.572881, 219.73999, -1015.3226, 2471.0125,
                                     -3375.1717, 2491.6597, -787.26086};
constexpr double kB7 = 14.085455;
constexpr double kB8 = -0.34664158;
// The reduced temperatures the fit covers; beyond them its value at the nearer end.
constexpr double kLowestReducedT = 0.3;
constexpr double kHighestReducedT = 100.0;

double ReducedSecondViscosityVirial(double reducedT) {
  const double quarter = std::pow(reducedT, -0.25);
  const double sum = std::accumulate(std::rbegin(kQuarterPowers), std::rend(kQuarterPowers), 0.0,
                                     [quarter](double partial, double b) { return partial * quarter + b; });
  return sum + kB7 * std::pow(reducedT, -2.5) + kB8 * std::pow(reducedT, -5.5);
}

}  // namespace

double SecondViscosityVirialM3Mol(double temperatureK, double sigmaNm, double epsilonOverKK) {
  const double reducedT = std::clamp(temperatureK / epsilonOverKK, kLowestReducedT, kHighestReducedT);
  const double sigmaM = sigmaNm * 1e-9;
  return kAvogadro * sigmaM * sigmaM * sigmaM * ReducedSecondViscosityVirial(reducedT);
}

double FirstOrderShare(double temperatureK, double sigmaNm, double epsilonOverKK,
                       double fittedFirstOrderM3Mol) {
  const double peakK = kLargestViscosityVirialReducedT * epsilonOverKK;
  if (temperatureK <= peakK || !(fittedFirstOrderM3Mol > 0.0)) return 1.0;
  const double largest = SecondViscosityVirialM3Mol(peakK, sigmaNm, epsilonOverKK);
  const double virial = SecondViscosityVirialM3Mol(temperatureK, sigmaNm, epsilonOverKK);
  return std::clamp(virial / std::min(fittedFirstOrderM3Mol, largest), 0.0, 1.0);
}

}  // namespace pelorix
