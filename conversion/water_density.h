#pragma once
// Water's density as the instrument maker's relation gives it for Coriolis instruments: a cubic in
// the temperature at 1 bar (a), corrected for the pressure with a compression modulus of
// 2.15E+09 Pa. It holds strictly inside 10 to 40 °C and 1 to 25 bar (a); outside, the fluid
// library answers.

#include <cmath>

namespace KVNMultiFluidDLL::WaterDensity {

inline bool Holds(double dTempK, double dPressPa) {
  return dPressPa > 100000 && dPressPa < 2500000 && dTempK > 283.15 && dTempK < 313.15;
}

// Evaluated term by term in the relation's own order, so its last digits are the relation's.
inline double Kgm3(double dTempK, double dPressPa) {
  const double t = dTempK - 273.15;
  const double dAtOneBar = t * 0.030656818611 + 999.945530591353 - std::pow(t, 2) * 0.006169210121 +
                           std::pow(t, 3) * 0.000017101472;
  return dAtOneBar / (1 - (dPressPa - 100000) / 2.15e9);
}

}  // namespace KVNMultiFluidDLL::WaterDensity
