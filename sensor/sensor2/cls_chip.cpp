#include "sensor/sensor2/cls_chip.h"

#include <cmath>
#include <utility>

#include "framework/raising_procedure.h"
#include "sensor/sensor2/common_numbers.h"
#include "sensor/sensor2/numbers.h"

namespace KVNSensor2 {

namespace {

constexpr double kChipConstant = 2.19;
constexpr double kOffsetScale = 1.036922;
constexpr double kLitresPerMinute = 60000.0;
constexpr double kSignalTolerance = 1e-7;
constexpr double kStalled = 1e-7 / 1000;
constexpr std::int32_t kMaxEvaluations = 100;

// Hydrogen and helium conduct so well that their offset and blending differ.
bool IsLightGas(const clsMedium& oMedium) { return oMedium.sName() == "H2" || oMedium.sName() == "He"; }

}  // namespace

clsChip::~clsChip() {
  oSensRestr_.reset();
  if (bInitialized_ && oDebug_) oDebug_->LogClassTerm(lClassID_);
  oDebug_.reset();
}

void clsChip::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID,
                              std::shared_ptr<const SensorRecord> oSensRestr) {
  framework::RaisingProcedure(oDebug.get(), "clsChip.ClassInitialize", [&] {
    if (!oDebug) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
    oDebug_ = std::move(oDebug);
    oSensRestr_ = std::move(oSensRestr);
    lClassID_ = oDebug_->LogClassInit2("clsChip", lParentID);
    bInitialized_ = true;
  });
}

double clsChip::ConvertFlow(const clsMedium& oMediumFrom, const clsMedium& oMediumTo, double dFlowKgs) {
  if (dFlowKgs == 0.0) return 0.0;
  const double dOffsetFrom = CalculateSignalOffset(oMediumFrom, kChipConstant, kOffsetScale);
  const double dOffsetTo = CalculateSignalOffset(oMediumTo, kChipConstant, kOffsetScale);
  const double dTarget = CalculateChipSignal(oMediumFrom, dFlowKgs, kChipConstant, dOffsetFrom);
  return CalculateNewFlow(oMediumTo, kChipConstant, dOffsetTo, dTarget);
}

double clsChip::CalculateNewFlow(const clsMedium& oMedium, double P, double dOffset, double dTarget) const {
  return framework::RaisingProcedure(oDebug_.get(), "clsChip.CalculateNewFlow", [&] {
    double F0 = kVb.Divide(oMedium.dDensityNormalKgm3(), kLitresPerMinute);
    double F1 = F0;
    double S0 = 0.0;
    std::int32_t n = 0;
    do {
      const double S1 = CalculateChipSignal(oMedium, F1, P, dOffset);
      if (std::abs(kVb.Divide(kVb.Subtract(S1, dTarget), dTarget)) < kSignalTolerance) return F1;
      if (std::abs(kVb.Divide(kVb.Subtract(S1, S0), dTarget)) < kStalled) {
        oDebug_->RaiseUserError(704, kProductName, "Failed to calculate flow (Pressue outlet too low?)");
      }
      double F2 = n == 0 ? kVb.Multiply(F1, kFirstStep) : SecantStep(F0, S0, F1, S1, dTarget);
      if (F2 < 0.0) F2 = F1 / 2.0;
      S0 = S1;
      F0 = F1;
      F1 = F2;
      ++n;
    } while (n < kMaxEvaluations);
    oDebug_->RaiseUserError(705, kProductName, "Failed to calculate flow (max. iterations exceeded)");
  });
}

double clsChip::CalculateSignalOffset(const clsMedium& oMedium, double P, double dScale) {
  const double k = IsLightGas(oMedium) ? 1.8 : 1.0;
  return kVb.Multiply(kVb.Multiply(k, dScale), CalculateOffsetBase(oMedium, P));
}

double clsChip::CalculateOffsetBase(const clsMedium& oMedium, double P) {
  const double u = kVb.Add(1.0, kVb.Multiply(oMedium.dThermCondWmK(), kVb.Add(3.759, kVb.Multiply(0.01, P))));
  return kVb.Divide(
      kVb.Add(kVb.Multiply(1063.51, u), 213.907),
      kVb.Subtract(kVb.Add(1.0, kVb.Multiply(1156.7, u)), kVb.Multiply(350.143, kVb.Multiply(u, u))));
}

double clsChip::CalculateChipSignal(const clsMedium& oMedium, double dFlowKgs, double P, double dOffset) {
  const Coefficients c = GetSignalCoefficients(oMedium);
  const double q = kVb.Multiply(kVb.Divide(dFlowKgs, oMedium.dDensityNormalKgm3()), kLitresPerMinute);
  const double s = kVb.Divide(200.0, kVb.Add(P, 200.0));
  const double dLaminar = kVb.Power(kVb.Multiply(c.B, q), -c.A);
  const double dSaturated =
      kVb.Power(kVb.Multiply(c.C, kVb.Power(kVb.Multiply(q, kVb.Multiply(s, s)), c.D)), -c.A);
  return kVb.Add(kVb.Power(kVb.Add(dLaminar, dSaturated), kVb.Divide(-1.0, c.A)),
                 kVb.Divide(dOffset, kVb.Add(1.0, kVb.Multiply(5.0, q))));
}

clsChip::Coefficients clsChip::GetSignalCoefficients(const clsMedium& oMedium) {
  const double cp = oMedium.dHeatCapJkgK();
  const double lambda = oMedium.dThermCondWmK();
  const double rho = oMedium.dDensityNormalKgm3();
  const double x = kVb.Divide(kVb.Multiply(cp, rho), kVb.Add(1.0, kVb.Multiply(3.759, lambda)));
  const double B = kVb.Add(
      kVb.Add(kVb.Multiply(0.0001164091, kVb.Multiply(x, x)), kVb.Multiply(0.01859693, x)), 125.989036);
  const double y = kVb.Multiply(kVb.Power(kVb.Multiply(cp, rho), 0.33), kVb.Power(lambda, 0.5));
  const double C = kVb.Subtract(
      kVb.Add(kVb.Multiply(-1.424525, kVb.Multiply(y, y)), kVb.Multiply(22.525168, y)), 0.429833);
  const double D = kVb.Subtract(0.479349, kVb.Multiply(0.535267, kVb.Power(lambda, 0.3)));
  return {B, C, D, IsLightGas(oMedium) ? 2.5 : 4.0};
}

}  // namespace KVNSensor2
