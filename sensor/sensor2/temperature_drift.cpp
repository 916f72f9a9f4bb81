#include "sensor/sensor2/temperature_drift.h"

#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

double CalcBridgeResistance(std::int16_t iSetting, double dA, double dB, double dC, double dD) {
  const double dP = iSetting;
  return kVb.Add(kVb.Add(kVb.Add(dA, kVb.Multiply(dB, dP)), kVb.Multiply(dC, kVb.Power(dP, 2))),
                 kVb.Multiply(dD, kVb.Power(dP, 3)));
}

double CalcHeaterResistance(double dRb, double dRbHeater, double dRsensor, double dRdeltaT) {
  return kVb.Multiply(kVb.Divide(dRbHeater, dRb), kVb.Add(dRsensor, dRdeltaT));
}

double CalculateTempDriftSensor(double dM, double dT1, double dT2, double dDeltaTh1, double dDeltaTh2) {
  const double dSlope = kVb.Divide(kVb.Subtract(dDeltaTh2, dDeltaTh1), kVb.Subtract(dT2, dT1));
  return kVb.Multiply(kVb.Multiply(dSlope, kVb.Divide(1, dM)), kVb.Divide(100, dDeltaTh1));
}

double TempDriftFluid(double dM, double dTa, double dTb, const FluidTransport& a, const FluidTransport& b) {
  const double dT = kVb.Subtract(dTb, dTa);
  const double dm = kVb.Multiply(3, dM);
  const auto relativeChange = [&](double dValueA, double dValueB) {
    return kVb.Divide(kVb.Divide(kVb.Subtract(dValueB, dValueA), dT), dValueA);
  };
  const double dHeatCap = kVb.Multiply(kVb.Divide(1, dm), relativeChange(a.dHeatCap, b.dHeatCap));
  const double dViscosity =
      kVb.Multiply(kVb.Divide(kVb.Subtract(1, dm), dm), relativeChange(a.dViscosity, b.dViscosity));
  const double dThermCond = kVb.Multiply(kVb.Divide(2, dm), relativeChange(a.dThermCond, b.dThermCond));
  return kVb.Multiply(100, kVb.Add(kVb.Add(dHeatCap, dViscosity), dThermCond));
}

}  // namespace KVNSensor2
