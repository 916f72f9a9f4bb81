#include "conversion/controller_gain.h"

#include <algorithm>
#include <cmath>

#include "automation/checked_arithmetic.h"
#include "conversion/common_numbers.h"

namespace KVNMultiFluidDLL {
namespace {

constexpr double kOrificeFactor = 0.25;
constexpr double kValveFactor = 0.77;
constexpr double kValveSpread = 1.3;
constexpr double kOpeningExponent = -0.5499;
constexpr double kOpeningFactor = 0.3025;
constexpr double kSamplingFactor = 0.2;
// 1/335 as the Double the instrument's firmware constant is written with.
constexpr double kPerCycle = 0.0029850746268656717;

}  // namespace

std::optional<double> ControllerGainKp(double dOrificeMm, double dMaxFlowFluidKgs, double dMaxFlowValveKgs,
                                       double dPIDTi) {
  const double a = kOrificeFactor * dOrificeMm;
  const double b =
      kVb.Divide(a * kValveFactor * kVb.Divide(dMaxFlowFluidKgs, dMaxFlowValveKgs), kValveSpread);
  if (!(b > 0)) return std::nullopt;
  // A small opening term is amplified; from about 0.1137 on it is taken as it is.
  const double c = std::max(1.0, std::pow(b, kOpeningExponent) * kOpeningFactor);
  return b * c * dPIDTi * 0.5 / (kSamplingFactor * kPerCycle);
}

}  // namespace KVNMultiFluidDLL
