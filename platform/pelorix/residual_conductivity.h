#pragma once
// The excess of a nonpolar gas's thermal conductivity over its dilute-gas value by the
// corresponding-states method of Stiel and Thodos (AIChE J. 10 (1964) 26-30): a function of the
// reduced density alone, the same at every temperature, as measurements of the excess show.

namespace pelorix {

struct CriticalConstants {
  double temperatureK = 0.0;
  double pressurePa = 0.0;
  double volumeM3Mol = 0.0;
  double molarMassKgMol = 0.0;
};

// lambda - lambda0 in W/(m K) at a molar density.
double ResidualConductivityWmK(const CriticalConstants& critical, double densityMolM3);

}  // namespace pelorix
