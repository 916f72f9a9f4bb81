#include "sensor/sensor2/kx_formulas.h"

#include <cmath>

#include "sensor/sensor2/numbers.h"

namespace KVNSensor2::kx {

namespace {

// The signal's power law in the heater over-temperature, and its scale.
constexpr double kSignalExponent = 1.02863;
constexpr double kSignalScale = 1.31;
constexpr double kZeroCelsiusK = 273.15;

double TimesOver(double a, double b, double c) { return kVb.Divide(kVb.Multiply(a, b), c); }

}  // namespace

double FilmTemperature(double dTempK, double dFactorB) {
  return kVb.Add(kVb.Divide(kVb.Add(kVb.Multiply(kVb.Subtract(dTempK, kZeroCelsiusK), 2.0), dFactorB), 2.0),
                 kZeroCelsiusK);
}

double QuarterPi() { return std::atan(1.0); }
double Pi() { return 4.0 * std::atan(1.0); }

double CalcNormalVelocity(double dFlowKgs, double dAreaM2, double dDensityNormalKgm3) {
  return kVb.Divide(dFlowKgs, kVb.Multiply(dAreaM2, dDensityNormalKgm3));
}

double CalcReynolds(double dDensityNormalKgm3, double dViscosityPas, double dVelocity, double dLengthM) {
  return kVb.Divide(kVb.Multiply(kVb.Multiply(dDensityNormalKgm3, dVelocity), dLengthM), dViscosityPas);
}

double CalcPrandtl(double dHeatCapJkgK, double dViscosityPas, double dThermCondWmK) {
  return TimesOver(dHeatCapJkgK, dViscosityPas, dThermCondWmK);
}

double CalcNusseltProbe(double dReynolds, double dPrandtl, double dLheater, double dLchar, double dC,
                        double dN, double dK) {
  const double dGroup = kVb.Divide(kVb.Multiply(dPrandtl, dLheater), dLchar);
  return kVb.Multiply(kVb.Multiply(dC, kVb.Power(dReynolds, dN)), kVb.Power(dGroup, dK));
}

double CalcNusseltGraetz(double dReynolds, double dPrandtl, double dLheater, double dDiameterQuarterPi,
                         double dC, double dK) {
  const double dGraetz =
      kVb.Multiply(kVb.Multiply(kVb.Divide(dDiameterQuarterPi, dLheater), dReynolds), dPrandtl);
  return kVb.Multiply(dC, kVb.Power(dGraetz, dK));
}

double CalcHeatTransferCoefficient(double dNusselt, double dThermCondWmK, double dLengthM) {
  return TimesOver(dNusselt, dThermCondWmK, dLengthM);
}

double CalcBiotNumber(double dH, double dDouter, double dDinner, double dKwall, double dKinsulation,
                      double dThickness) {
  const double dWall = kVb.Divide(kVb.Subtract(dDouter, dDinner), dKwall);
  return kVb.Multiply(dH, kVb.Add(dWall, kVb.Divide(dThickness, dKinsulation)));
}

double CalcConvectionPower(double dLheater, double dDiameter, double dBiot, double dFactorB, double dH) {
  const double dSurface = kVb.Multiply(kVb.Multiply(kVb.Multiply(Pi(), dH), dDiameter), dLheater);
  return kVb.Multiply(kVb.Multiply(dSurface, kVb.Divide(1.0, kVb.Add(1.0, dBiot))), dFactorB);
}

double CalcConductionPower(double dKwall, double dDouter, double dDinner, double dThermCondWmK,
                           double dAreaM2, double dFactorB, double dDivisor) {
  const double dWallArea =
      kVb.Multiply(kVb.Subtract(kVb.Power(dDouter, 2), kVb.Power(dDinner, 2)), QuarterPi());
  const double dConductance = kVb.Add(kVb.Multiply(dWallArea, dKwall), kVb.Multiply(dThermCondWmK, dAreaM2));
  return kVb.Multiply(dConductance, kVb.Divide(dFactorB, dDivisor));
}

double CalcPheaterTotal(double dSpanF, double dConvectionPower, double dConductionPower) {
  return kVb.Add(kVb.Multiply(dSpanF, dConvectionPower), dConductionPower);
}

double CalcPheaterFromSignal(double dSignal, double dDeltaTh, double dFactorB) {
  const double dScale = kVb.Multiply(kVb.Power(dDeltaTh, kSignalExponent), kSignalScale);
  return kVb.Multiply(kVb.Divide(dSignal, dScale), kVb.Power(dFactorB, kSignalExponent));
}

double CalcSignalFromPheater(double dPower, double dDeltaTh, double dFactorB) {
  return kVb.Multiply(kVb.Power(kVb.Divide(dDeltaTh, dFactorB), kSignalExponent),
                      kVb.Multiply(dPower, kSignalScale));
}

double CalcSpanFactor(double dPower1, double dPower0, double dConvectionPower) {
  return kVb.Divide(kVb.Subtract(dPower1, dPower0), dConvectionPower);
}

}  // namespace KVNSensor2::kx
