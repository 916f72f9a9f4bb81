#include "platform/pelorix/residual_conductivity.h"

#include <cmath>

#include "platform/pelorix/ideal_gas.h"

namespace pelorix {

double ResidualConductivityWmK(const CriticalConstants& critical, double densityMolM3) {
  // (lambda - lambda0) Gamma Zc^5 in three ranges of the reduced density, Gamma = 210 (Tc M^3 /
  // pc^4)^(1/6) with M in g/mol and pc in bar.
  const double reducedDensity = densityMolM3 * critical.volumeM3Mol;
  double reduced = 0.0;
  if (reducedDensity < 0.5) {
    reduced = 1.22e-2 * (std::exp(0.535 * reducedDensity) - 1.0);
  } else if (reducedDensity < 2.0) {
    reduced = 1.14e-2 * (std::exp(0.67 * reducedDensity) - 1.069);
  } else {
    reduced = 2.60e-3 * (std::exp(1.155 * reducedDensity) + 2.016);
  }
  const double massGMol = critical.molarMassKgMol * 1e3;
  const double pressureBar = critical.pressurePa / 1e5;
  const double gamma =
      210.0 *
      std::pow(critical.temperatureK * massGMol * massGMol * massGMol / std::pow(pressureBar, 4), 1.0 / 6.0);
  const double compressibility =
      critical.pressurePa * critical.volumeM3Mol / (kGasConstant * critical.temperatureK);
  return reduced / (gamma * std::pow(compressibility, 5));
}

}  // namespace pelorix
