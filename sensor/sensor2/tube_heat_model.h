#pragma once
// The heat a thermal sensor's heated tube gives off at a mass flow: laminar convection with a
// developing flow (the Nusselt number of the Graetz correlation), the resistance of the tube's wall
// and outer layer, axial conduction and the fin loss of the tube's ends. Below the conduction
// plateau the flow adds nothing the model can see. SI units throughout; every sum is checked as VB
// checks it, raising with the source of `vb`.

#include "automation/checked_arithmetic.h"

namespace KVNSensor2 {

struct SensorTube {
  double dInnerDiameterM;
  double dOuterDiameterM;
  double dHeatedLengthM;
  double dDeltaTK;  // the heater's temperature rise
};

double TubeHeatW(const SensorTube& tube, double dHeatCapJkgK, double dViscosityPas, double dThermCondWmK,
                 double dFlowKgs, const automation::CheckedArithmetic& vb);

}  // namespace KVNSensor2
