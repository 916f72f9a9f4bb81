// Formula type 15 of the flow-conversion model: the to-medium's flow that needs the heater power
// of the from-medium's flow in the heated sensor tube (the tube's heat model); the flow is searched
// by the secant method, each step logged.
#include <cmath>
#include <string>

#include "automation/conversions.h"
#include "sensor/sensor2/cls_flow_conversion_model.h"
#include "sensor/sensor2/common_numbers.h"
#include "sensor/sensor2/numbers.h"
#include "sensor/sensor2/tube_heat_model.h"

namespace KVNSensor2 {

namespace {

constexpr std::int16_t kNoInnerDiameter = 20;
constexpr std::int16_t kNoOuterDiameter = 21;
constexpr std::int16_t kNoHeaterLength = 23;
constexpr std::int16_t kNoChange = 30;
constexpr std::int16_t kDiverging = 31;
constexpr std::int16_t kTooManySteps = 32;

constexpr double kPowerTolerance = 1e-7;
constexpr std::int32_t kMaxSteps = 200;
constexpr const char* kProcedure = " - Procedurename: FormulaType15";

int Sign(double x) { return (x > 0.0) - (x < 0.0); }

}  // namespace

std::int16_t clsFlowConversionModel::CalcSensorModelSignal(double cp, double nu, double lambda,
                                                           double dFlowKgs, double& Q) {
  Q = 0.0;
  return Labelled("FormulaType 15: ", Q, [&]() -> std::int16_t {
    SensorTube tube{Item("dDinner"), Item("dDouter"), Item("dLheater"), 0.0};
    std::int16_t iError = kSuccess;
    if (tube.dInnerDiameterM <= 0.0) iError = kNoInnerDiameter;
    if (tube.dOuterDiameterM <= 0.0) iError = kNoOuterDiameter;
    if (tube.dHeatedLengthM <= 0.0) iError = kNoHeaterLength;
    if (dFlowKgs <= 0.0) iError = kNegativeFlow;
    if (iError != kSuccess) return iError;
    tube.dDeltaTK = Item("dSensorDeltaT");
    Q = TubeHeatW(tube, cp, nu, lambda, dFlowKgs, kVb);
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
