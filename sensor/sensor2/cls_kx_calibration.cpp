// The probe's calibration (span factor and factor A from the first and last points of its look-up
// table) and its signal at a flow, by the power law between signal and heater power.
#include <vector>

#include "automation/runtime_error.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/cls_kx.h"
#include "sensor/sensor2/cls_medium.h"
#include "sensor/sensor2/kx_formulas.h"
#include "sensor/sensor2/library.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

namespace {

double First(const std::vector<double>& ad) {
  if (ad.empty()) throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
  return ad.front();
}

double Last(const std::vector<double>& ad) {
  if (ad.empty()) throw automation::RuntimeError(automation::error::kSubscriptOutOfRange, kProductName);
  return ad.back();
}

}  // namespace

void clsKX::CalculateSpanAndFactor(const std::vector<double>& adLutX, const std::vector<double>& adLutY,
                                   double dDeltaTh, const std::shared_ptr<SensorFluid>& oFluid,
                                   double dPressPa, double dTempK, double dRestrictionLength, double& dSpanF,
                                   double& dFactorA) {
  try {
    framework::RaisingProcedure(oDebug_.get(), "clsKX.CalculateSpanAndFactor", [&] {
      clsMedium oMedium;
      const std::int32_t lSensorCode = SensorCode();
      const double dFactorB = GetFactorB(dDeltaTh);
      CalcGasProperties(oMedium, oFluid, kx::FilmTemperature(dTempK, dFactorB), dPressPa);
      // -1 and below, or no number, mean the over-temperature is not known.
      if (!(dDeltaTh > -1)) return;
      const double dPower0 = kx::CalcPheaterFromSignal(First(adLutX), dDeltaTh, dFactorB);
      const double dPower1 = kx::CalcPheaterFromSignal(Last(adLutX), dDeltaTh, dFactorB);
      const double dAreaM2 = FlowArea(lSensorCode, dRestrictionLength);
      const double dVelocity = kx::CalcNormalVelocity(Last(adLutY), dAreaM2, oMedium.dDensityNormalKgm3());
      const double dConvectionPower = CalcHeaterPower(oMedium, dVelocity, dDeltaTh);
      dSpanF = kx::CalcSpanFactor(dPower1, dPower0, dConvectionPower);
      dFactorA =
          kx::CalcConductionPower(kx::kWallConductivity, RecordDouble("dDouter"), RecordDouble("dDinner"),
                                  oMedium.dThermCondWmK(), dAreaM2, dFactorB, dPower0);
    });
  } catch (...) {
    dSpanF = -1;
    dFactorA = -1;
    throw;
  }
}

void clsKX::CalculateSignal(const std::shared_ptr<SensorFluid>& oFluid, double dPressPa, double dTempK,
                            double dDeltaTh, double dSpanF, double dFactorA, double dRestrictionLength,
                            double& dDesiredFlow, double& dSignalValue) {
  framework::RaisingProcedure(oDebug_.get(), "clsKX.CalculateSignal", [&] {
    const double dFactorB = GetFactorB(dDeltaTh);
    const double dPower = CalcPheaterCustomFlow(oFluid, dPressPa, kx::FilmTemperature(dTempK, dFactorB),
                                                dDeltaTh, dSpanF, dFactorA, dRestrictionLength, dDesiredFlow);
    dSignalValue = kx::CalcSignalFromPheater(dPower, dDeltaTh, dFactorB);
  });
}

}  // namespace KVNSensor2
