#pragma once
// The tests' way to the sensor component's private steps, which no public member reaches with
// every argument.

#include <string>

#include "sensor/sensor2/cls_medium.h"
#include "sensor/sensor2/component.h"

namespace KVNSensor2 {

class ComponentTestAccess {
 public:
  static void CalcFluidProps(const Component& component, double dPress1Pa, double dPress2Pa,
                             SensorFluid& oFluid) {
    double dDensityKgm3 = 0;
    double dViscosityPas = 0;
    std::string sPhase;
    std::string sCalcInfo = "QQQQQQQQ";
    component.CalcFluidProps(293.15, dPress1Pa, dPress2Pa, dDensityKgm3, dViscosityPas, sPhase, sCalcInfo,
                             oFluid);
  }
  static double GetSignal(const Component& component, const clsMedium& oMedium, double dFlowKgs) {
    return component.GetSignal(oMedium, dFlowKgs);
  }
  static double CalculateSensorFlowKgs(const Component& component, const clsMedium& oMedium, double dSignal) {
    return component.CalculateSensorFlowKgs(oMedium, dSignal);
  }
  static double CalcMaxFlowSensorKgs(const Component& component, const clsMedium& oMedium, double dLinCrit) {
    return component.CalcMaxFlowSensorKgs(oMedium, dLinCrit);
  }
  static double CalculateHeavyGasCorrectionFactor(const Component& component, const clsMedium& oMedium,
                                                  const clsMedium& oStandardMedium, bool bMinimumOne) {
    return component.CalculateHeavyGasCorrectionFactor(oMedium, oStandardMedium, bMinimumOne);
  }
};

}  // namespace KVNSensor2
