#pragma once
// The gas density by corresponding states that the look-up database's density records (formula 2)
// stand for: from a fluid's molar mass, acentric factor and critical point alone. Kept apart from
// the fluid component so that whoever writes such records can judge them by the same formula.

#include <cmath>
#include <limits>

namespace KVNFluid2 {

struct CriticalConstants {
  double dMolMassKgMol = 0;
  double dAcentricFactor = 0;
  double dPressCriticalPa = 0;
  double dTempCriticalK = 0;
};

// kg/m3 at a temperature in K and an absolute pressure in Pa; NaN where the equation has no real
// volume.
inline double CorrespondingStatesDensityKgm3(const CriticalConstants& fluid, double dTempK, double dPressPa) {
  constexpr double R = 8.31441;
  const double M = fluid.dMolMassKgMol;
  const double omega = fluid.dAcentricFactor;
  const double Pc = fluid.dPressCriticalPa;
  const double Tc = fluid.dTempCriticalK;
  const double T = dTempK;
  const double p = dPressPa;
  const double a = 0.42748 * R * R * Tc * Tc / Pc;
  const double b = 0.08664 * R * Tc / Pc;
  const double alpha = std::pow((1.574 * omega + 0.48 - 0.177 * omega) * (1.0 - std::sqrt(T / Tc)) + 1.0, 2);
  const double d = R * T / p - b * b;
  const double dSquared = b * b * std::pow(b - R * T / (p * b), 2);
  const double discriminant = dSquared - 4.0 * a * alpha / p;
  if (discriminant < 0.0 || !std::isfinite(discriminant)) return std::numeric_limits<double>::quiet_NaN();
  const double V = (d + std::sqrt(discriminant)) / 2.0 + b;
  return M / V;
}

}  // namespace KVNFluid2
