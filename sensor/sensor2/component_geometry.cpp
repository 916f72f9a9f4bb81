// The inside diameter of the sensor tube from an air flow through it, and the correction factor C
// of a measured diameter. Neither reads the record.
#include "framework/raising_procedure.h"
#include "sensor/sensor2/common_numbers.h"
#include "sensor/sensor2/component.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

namespace {

// The air is taken this much above the actual temperature.
constexpr double kTemperatureRiseK = 8.6431;

}  // namespace

// d⁴ = 128 η L Q / (π Δp), Q the actual volume flow of the air at the raised temperature.
double Component::CalculateSensorInsideDiameter(double dPressureDifferentialPa, double dSensorMassFlowKgs,
                                                double dPressureActualPa, double dTemperatureActualK,
                                                SensorFluid& oFluidAir, double dPI) const {
  return framework::RaisingProcedure(oDebug_.get(), Source("CalculateSensorInsideDiameter"), [&] {
    const double dLengthM = kVb.Divide(60.0, 1000.0);
    const double dTempK = kVb.Add(dTemperatureActualK, kTemperatureRiseK);
    std::string sMethod = "Q";
    std::string sPhase = "g";
    const double dDensityKgm3 = oFluidAir.CalculateDensityKgm3(dTempK, dPressureActualPa, sMethod, sPhase);
    sMethod = "Q";
    sPhase = "g";
    const double dViscosityPas = oFluidAir.CalculateViscosityPas(dTempK, dPressureActualPa, sMethod, sPhase);
    double X = kVb.Multiply(kVb.Divide(128.0, dPI), dViscosityPas);
    X = kVb.Multiply(X, kVb.Divide(dSensorMassFlowKgs, dDensityKgm3));
    X = kVb.Multiply(
        X, kVb.Divide(kVb.Multiply(kNormalPressPa, dTempK), kVb.Multiply(dPressureActualPa, kNormalTempK)));
    X = kVb.Multiply(X, dLengthM);
    X = kVb.Divide(X, dPressureDifferentialPa);
    return kVb.Power(X, 0.25);
  });
}

double Component::CalculateSensorCorrectionFactorC(double dMeasuredInsideDiameterM) const {
  return framework::RaisingProcedure(oDebug_.get(), Source("CalculateSensorCorrectionFactorC"), [&] {
    return kVb.Divide(kVb.Power(dMeasuredInsideDiameterM, 4.0), kVb.Power(kVb.Divide(0.2, 1000.0), 4.0));
  });
}

}  // namespace KVNSensor2
