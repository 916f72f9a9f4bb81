#pragma once
// The valve equations written out on their own, with the densities of the tests' custom fluids,
// to hold the valve's results against.

#include <cmath>

#include "tests/valve/controlvalve/control_valve_test_environment.h"

namespace KVNControlValve::testing {

inline constexpr double kTempK = 293.15;

inline double OrificeKv(double dOrificeM) { return std::pow(dOrificeM / 0.0076, 2); }

inline double GasFactor(double dKv) { return dKv / 3600 * std::sqrt(kGasDensity / kTempK); }

inline double SubcriticalGasFlow(double dKv, double p1, double p2) {
  return GasFactor(dKv) * 0.00514 * std::sqrt((p1 - p2) * p2);
}

inline double CriticalGasFlow(double dKv, double p1) { return GasFactor(dKv) * 0.00257 * p1; }

inline double LiquidFlow(double dKv, double p1, double p2) {
  return dKv / 3600 * std::sqrt((p1 - p2) * 0.01 * kLiquidDensity);
}

}  // namespace KVNControlValve::testing
