#include "sensor/sensor2/tube_heat_model.h"

#include <cmath>

#include "sensor/sensor2/kx_formulas.h"

namespace KVNSensor2 {

namespace {

// The tube wall and its outer layer are those of the probe models.
using kx::kLayerConductivity;
using kx::kWallConductivity;
constexpr double kLayerThickness = 5e-6;
constexpr double kConductionLength = 0.001;
constexpr double kFinLengthFactor = 1000.0;

double TanH(double x, const automation::CheckedArithmetic& vb) {
  const double e = vb.Exp(vb.Multiply(-2.0, x));
  return vb.Divide(vb.Subtract(1.0, e), vb.Add(1.0, e));
}

}  // namespace

double TubeHeatW(const SensorTube& tube, double dHeatCapJkgK, double dViscosityPas, double dThermCondWmK,
                 double dFlowKgs, const automation::CheckedArithmetic& vb) {
  const double cp = dHeatCapJkgK;
  const double nu = dViscosityPas;
  const double lambda = dThermCondWmK;
  const double Di = tube.dInnerDiameterM;
  const double Do = tube.dOuterDiameterM;
  const double L = tube.dHeatedLengthM;
  const double dDeltaT = tube.dDeltaTK;
  const double pi = kx::Pi();
  const double As = vb.Multiply(vb.Multiply(pi, Di), L);
  const double Ac = vb.Multiply(vb.Multiply(pi, 0.25), vb.Multiply(Di, Di));
  const double Aw = vb.Multiply(vb.Multiply(pi, 0.25), vb.Subtract(vb.Multiply(Do, Do), vb.Multiply(Di, Di)));
  const double P = vb.Multiply(pi, Di);
  const double Re = vb.Divide(vb.Multiply(vb.Divide(dFlowKgs, Ac), Di), nu);
  const double Pr = vb.Divide(vb.Multiply(cp, nu), lambda);
  const double Gz = vb.Divide(vb.Multiply(vb.Multiply(Re, Pr), Di), L);
  const double dGraetz = vb.Add(1.0, vb.Power(vb.Divide(Gz, 29.6), 2.0));
  const double dPrandtl = vb.Power(vb.Add(1.0, vb.Power(vb.Divide(Pr, 0.0207), 0.667)), 0.5);
  const double dDeveloping = vb.Divide(vb.Divide(Gz, 19.04), vb.Multiply(dPrandtl, vb.Power(dGraetz, 0.333)));
  const double Nu = vb.Multiply(vb.Multiply(4.364, vb.Power(dGraetz, 0.167)),
                                vb.Power(vb.Add(1.0, vb.Power(dDeveloping, 1.5)), 0.333));
  const double h = vb.Divide(vb.Multiply(Nu, lambda), Di);
  const double w =
      vb.Divide(1.0, vb.Add(vb.Multiply(h, vb.Add(vb.Divide(vb.Subtract(Do, Di), kWallConductivity),
                                                  kLayerThickness / kLayerConductivity)),
                            1.0));
  const double dDeltaTe = vb.Multiply(w, dDeltaT);
  const double Qcond =
      vb.Divide(vb.Multiply(vb.Add(vb.Multiply(Ac, lambda), vb.Multiply(Aw, kWallConductivity)), dDeltaT),
                kConductionLength);
  const double dHeatFlow = vb.Multiply(cp, dFlowKgs);
  const double Qconv =
      vb.Multiply(vb.Multiply(dHeatFlow, dDeltaTe),
                  vb.Subtract(1.0, vb.Power(std::exp(1.0), -vb.Divide(vb.Multiply(h, As), dHeatFlow))));
  const double m = vb.Sqr(vb.Divide(vb.Divide(vb.Multiply(P, h), kWallConductivity), Aw));
  const double Qfin = vb.Multiply(vb.Multiply(vb.Multiply(vb.Multiply(Aw, dDeltaT), kWallConductivity), m),
                                  TanH(vb.Multiply(kFinLengthFactor, m), vb));
  const double dFlowing = vb.Add(Qconv, Qfin);
  return dFlowing < Qcond ? Qcond : vb.Add(dFlowing, Qcond);
}

}  // namespace KVNSensor2
