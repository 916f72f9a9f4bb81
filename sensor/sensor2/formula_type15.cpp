// Formula type 15 of the flow-conversion model: the to-medium's flow that needs the heater power
// of the from-medium's flow in the heated sensor tube. The power comes from a heat model of the
// tube (laminar convection with developing flow, the wall's resistance, axial conduction and the
// fin loss of the tube ends); the flow is searched by the secant method, each step logged.
#include <cmath>
#include <string>

#include "automation/conversions.h"
#include "sensor/sensor2/cls_flow_conversion_model.h"
#include "sensor/sensor2/kx_formulas.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

namespace {

constexpr std::int16_t kSuccess = 0;
constexpr std::int16_t kNegativeFlow = 2;
constexpr std::int16_t kNoInnerDiameter = 20;
constexpr std::int16_t kNoOuterDiameter = 21;
constexpr std::int16_t kNoHeaterLength = 23;
constexpr std::int16_t kNoChange = 30;
constexpr std::int16_t kDiverging = 31;
constexpr std::int16_t kTooManySteps = 32;

// The tube wall and its outer layer are those of the probe models.
using kx::kLayerConductivity;
using kx::kWallConductivity;
constexpr double kLayerThickness = 5e-6;
constexpr double kConductionLength = 0.001;
constexpr double kFinLengthFactor = 1000.0;
constexpr double kFirstStep = 1.02;
constexpr double kPowerTolerance = 1e-7;
constexpr std::int32_t kMaxSteps = 200;
constexpr const char* kProcedure = " - Procedurename: FormulaType15";

int Sign(double x) { return (x > 0.0) - (x < 0.0); }

}  // namespace

double clsFlowConversionModel::GetPi() { return kx::Pi(); }

double clsFlowConversionModel::TanH(double x) {
  const double e = kVb.Exp(kVb.Multiply(-2.0, x));
  return kVb.Divide(kVb.Subtract(1.0, e), kVb.Add(1.0, e));
}

std::int16_t clsFlowConversionModel::CalcSensorModelSignal(double cp, double nu, double lambda,
                                                           double dFlowKgs, double& Q) {
  Q = 0.0;
  return Labelled("FormulaType 15: ", Q, [&]() -> std::int16_t {
    const double Di = Item("dDinner");
    const double Do = Item("dDouter");
    const double L = Item("dLheater");
    std::int16_t iError = kSuccess;
    if (Di <= 0.0) iError = kNoInnerDiameter;
    if (Do <= 0.0) iError = kNoOuterDiameter;
    if (L <= 0.0) iError = kNoHeaterLength;
    if (dFlowKgs <= 0.0) iError = kNegativeFlow;
    if (iError != kSuccess) return iError;
    const double dDeltaT = Item("dSensorDeltaT");
    const double pi = GetPi();
    const double As = kVb.Multiply(kVb.Multiply(pi, Di), L);
    const double Ac = kVb.Multiply(kVb.Multiply(pi, 0.25), kVb.Multiply(Di, Di));
    const double Aw =
        kVb.Multiply(kVb.Multiply(pi, 0.25), kVb.Subtract(kVb.Multiply(Do, Do), kVb.Multiply(Di, Di)));
    const double P = kVb.Multiply(pi, Di);
    const double Re = kVb.Divide(kVb.Multiply(kVb.Divide(dFlowKgs, Ac), Di), nu);
    const double Pr = kVb.Divide(kVb.Multiply(cp, nu), lambda);
    const double Gz = kVb.Divide(kVb.Multiply(kVb.Multiply(Re, Pr), Di), L);
    const double dGraetz = kVb.Add(1.0, kVb.Power(kVb.Divide(Gz, 29.6), 2.0));
    const double dPrandtl = kVb.Power(kVb.Add(1.0, kVb.Power(kVb.Divide(Pr, 0.0207), 0.667)), 0.5);
    const double dDeveloping =
        kVb.Divide(kVb.Divide(Gz, 19.04), kVb.Multiply(dPrandtl, kVb.Power(dGraetz, 0.333)));
    const double Nu = kVb.Multiply(kVb.Multiply(4.364, kVb.Power(dGraetz, 0.167)),
                                   kVb.Power(kVb.Add(1.0, kVb.Power(dDeveloping, 1.5)), 0.333));
    const double h = kVb.Divide(kVb.Multiply(Nu, lambda), Di);
    const double w =
        kVb.Divide(1.0, kVb.Add(kVb.Multiply(h, kVb.Add(kVb.Divide(kVb.Subtract(Do, Di), kWallConductivity),
                                                        kLayerThickness / kLayerConductivity)),
                                1.0));
    const double dDeltaTe = kVb.Multiply(w, dDeltaT);
    const double Qcond = kVb.Divide(
        kVb.Multiply(kVb.Add(kVb.Multiply(Ac, lambda), kVb.Multiply(Aw, kWallConductivity)), dDeltaT),
        kConductionLength);
    const double dHeatFlow = kVb.Multiply(cp, dFlowKgs);
    const double Qconv = kVb.Multiply(
        kVb.Multiply(dHeatFlow, dDeltaTe),
        kVb.Subtract(1.0, kVb.Power(std::exp(1.0), -kVb.Divide(kVb.Multiply(h, As), dHeatFlow))));
    const double m = kVb.Sqr(kVb.Divide(kVb.Divide(kVb.Multiply(P, h), kWallConductivity), Aw));
    const double Qfin =
        kVb.Multiply(kVb.Multiply(kVb.Multiply(kVb.Multiply(Aw, dDeltaT), kWallConductivity), m),
                     TanH(kVb.Multiply(kFinLengthFactor, m)));
    // Below the conduction plateau the flow adds nothing the model can see.
    const double dFlowing = kVb.Add(Qconv, Qfin);
    Q = dFlowing < Qcond ? Qcond : kVb.Add(dFlowing, Qcond);
    return kSuccess;
  });
}

std::int16_t clsFlowConversionModel::FormulaType15(const Properties& p, double dFlowKgs,
                                                   double& dNewFlowKgs) {
  auto& debug = *oDebug_;
  double x1 = 0.0;
  const auto end = [&](std::int16_t iError) {
    dNewFlowKgs = x1;
    if (iError != kSuccess) debug.LogMsg("Error", GetErrorText(iError) + kProcedure);
    return iError;
  };
  double t = 0.0;
  if (const auto iError = CalcSensorModelSignal(p.cpF, p.nuF, p.lambdaF, dFlowKgs, t); iError != kSuccess)
    return end(iError);
  double x0 = dFlowKgs;
  double y0 = 0.0;
  if (const auto iError = CalcSensorModelSignal(p.cpT, p.nuT, p.lambdaT, dFlowKgs, y0); iError != kSuccess)
    return end(iError);
  if (std::abs(kVb.Subtract(y0, t)) < kPowerTolerance) {
    debug.LogMsg("Info", std::string("OK, Finished succesfully") + kProcedure);
    x1 = dFlowKgs;
    return end(kSuccess);
  }
  x1 = kVb.Multiply(dFlowKgs, kFirstStep);
  std::int32_t i = 1;
  for (;;) {
    double y1 = 0.0;
    if (const auto iError = CalcSensorModelSignal(p.cpT, p.nuT, p.lambdaT, x1, y1); iError != kSuccess)
      return end(iError);
    debug.LogMsg("Info", "Seeking: " + NumberText(t) + ", Iteration: " + std::to_string(i) +
                             ", Value: " + NumberText(y1) + kProcedure);
    ++i;
    if (std::abs(kVb.Subtract(y1, t)) < kPowerTolerance) {
      debug.LogMsg("Info", "Value found! Result = " +
                               NumberText(kVb.Multiply(std::floor(kVb.Divide(x1, 1e-7)), 1e-7)) + kProcedure);
      return end(kSuccess);
    }
    if (std::abs(kVb.Subtract(y1, y0)) < kPowerTolerance) return end(kNoChange);
    if (i > kMaxSteps) {
      const bool bMovingAway = Sign(kVb.Subtract(y1, t)) == Sign(kVb.Subtract(y0, t)) &&
                               std::abs(kVb.Subtract(y1, t)) > std::abs(kVb.Subtract(y0, t));
      return end(bMovingAway ? kDiverging : kTooManySteps);
    }
    double x2 = SecantStep(x0, y0, x1, y1, t);
    if (x2 < 0.0) x2 = x1 / 2.0;
    x0 = x1;
    y0 = y1;
    x1 = x2;
  }
}

}  // namespace KVNSensor2
