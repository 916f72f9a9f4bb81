#include "valve/common/equations.h"

#include <cmath>

namespace valve {

double OrificeKv(double dOrificeM) { return std::pow(dOrificeM / kOrificeKvDiameterM, 2); }

bool IsCritical(double dPress1Pa, double dDifferencePa) { return !(dPress1Pa * 0.5 >= dDifferencePa); }

double GasFactor(double dTempK, double dKv, double dNormalDensityKgm3) {
  return dKv / kSecondsPerHour * std::sqrt(dNormalDensityKgm3 / dTempK);
}

double CriticalGasFlow(double dGasFactor, double dPress1Pa) { return dGasFactor * kCriticalGas * dPress1Pa; }

double GasFlow(double dGasFactor, double dPress1Pa, double dPress2Pa, double dDifferencePa) {
  if (IsCritical(dPress1Pa, dDifferencePa)) return CriticalGasFlow(dGasFactor, dPress1Pa);
  return dDifferencePa > 0 ? dGasFactor * kSubcriticalGas * std::sqrt(dDifferencePa * dPress2Pa) : 0;
}

namespace {

double GasKvNumerator(const automation::CheckedArithmetic& arithmetic, double dTempK, double dFlowKgs,
                      double dNormalDensityKgm3) {
  return dFlowKgs * kSecondsPerHour * std::sqrt(arithmetic.Divide(dTempK, dNormalDensityKgm3));
}

}  // namespace

double CriticalGasKv(const automation::CheckedArithmetic& arithmetic, double dTempK, double dPress1Pa,
                     double dFlowKgs, double dNormalDensityKgm3) {
  return arithmetic.Divide(GasKvNumerator(arithmetic, dTempK, dFlowKgs, dNormalDensityKgm3),
                           kCriticalGas * dPress1Pa);
}

double GasKv(const automation::CheckedArithmetic& arithmetic, double dTempK, double dPress1Pa,
             double dPress2Pa, double dDifferencePa, double dFlowKgs, double dNormalDensityKgm3) {
  if (IsCritical(dPress1Pa, dDifferencePa)) {
    return CriticalGasKv(arithmetic, dTempK, dPress1Pa, dFlowKgs, dNormalDensityKgm3);
  }
  const double g = GasKvNumerator(arithmetic, dTempK, dFlowKgs, dNormalDensityKgm3);
  return dDifferencePa > 0 ? arithmetic.Divide(g, kSubcriticalGas * std::sqrt(dDifferencePa * dPress2Pa)) : 0;
}

double CriticalGasInletPressure(const automation::CheckedArithmetic& arithmetic, double dFlowKgs,
                                double dGasFactor) {
  return arithmetic.Divide(dFlowKgs, dGasFactor) / kCriticalGas;
}

double GasInletPressure(const automation::CheckedArithmetic& arithmetic, double dFlowKgs, double dGasFactor,
                        double dPress2Pa) {
  const double dPerFactor = arithmetic.Divide(dFlowKgs, dGasFactor);
  const double dSubcriticalPa =
      dPress2Pa == 0 ? -1 : dPress2Pa + std::pow(dPerFactor / kSubcriticalGas, 2) / dPress2Pa;
  const double dCriticalPa = dPerFactor / kCriticalGas;
  if (dSubcriticalPa >= 0 && dSubcriticalPa * 0.5 >= dSubcriticalPa - dPress2Pa) return dSubcriticalPa;
  if (dCriticalPa >= 0 && dCriticalPa * 0.5 < dCriticalPa - dPress2Pa) return dCriticalPa;
  return -1;
}

double LiquidFlow(double dDifferencePa, double dKv, double dDensityKgm3) {
  if (!(dDifferencePa > 0)) return 0;
  return dKv / kSecondsPerHour * std::sqrt(kLiquid * dDifferencePa * dDensityKgm3);
}

double LiquidKv(const automation::CheckedArithmetic& arithmetic, double dDifferencePa, double dFlowKgs,
                double dDensityKgm3) {
  if (!(dDifferencePa > 0)) return 0;
  return arithmetic.Divide(dFlowKgs * kSecondsPerHour, std::sqrt(kLiquid * dDifferencePa * dDensityKgm3));
}

bool LiquidPropertyPressure(double dPress1Pa, double dPress2Pa, double& dPressPa, bool& bAtOutlet) {
  // Without an inlet pressure the properties are taken this much above the outlet pressure.
  constexpr double kOutletPressureFactor = 1.1;
  dPressPa = 0;
  if (dPress1Pa > 0) {
    dPressPa = dPress1Pa;
    bAtOutlet = false;
  } else if (dPress2Pa > 0) {
    dPressPa = kOutletPressureFactor * dPress2Pa;
    bAtOutlet = true;
  }
  return dPressPa > 0;
}

double LiquidPressureDifference(const automation::CheckedArithmetic& arithmetic, double dFlowKgs, double dKv,
                                double dDensityKgm3, double dFlowFactor) {
  const double dRoot = dFlowKgs / dKv * kSecondsPerHour / dFlowFactor;
  return arithmetic.Divide(dRoot * dRoot, dDensityKgm3 * kLiquid);
}

}  // namespace valve
