// The orifice's ten solvers. Gas (normal density rho_n, temperature T in K, pressures in bar (a),
// Kv in m3/h, normal volume flow Qn = m * 3600 / rho_n in m3/h):
//   subcritical  Qn = 514 * Kv * sqrt((p1 - p2) * p2 / (rho_n * T))
//   choked       Qn = 257 * Kv * p1 / sqrt(rho_n * T)   when p2 is less than half of p1.
// Liquid (density rho at the fluid's temperature, Q = m * 3600 / rho):
//   Kv = Q * sqrt(rho / (1000 * (p1 - p2))).
// Orifice: its diameter in mm is 7.6 * sqrt(Kv).
#include <algorithm>

#include "fluidobject/fluid.h"
#include "fluidobject/orifice.h"
#include "fluidobject/vb_double.h"
#include "framework/text_procedure.h"

namespace Oxal3 {

namespace {

constexpr const char* kOrificeSolversModule = "Orifice";

constexpr double kSubcriticalGas = 514;
constexpr double kChokedGas = 257;
// The outlet pressure below which, as a fraction of the inlet pressure, the gas flow is choked.
constexpr double kCriticalPressureRatio = 0.5;
constexpr double kLiquid = 1000;
constexpr double kSecondsPerHour = 3600;
constexpr double kOrificeMmPerRootKv = 7.6;
constexpr double kMetresPerMm = 0.001;
constexpr double kMmPerMetre = 1000;

constexpr const char* kUnderCritical = "(-) Under critical";
constexpr const char* kOverCritical = "(+) Over critical";
constexpr const char* kUndecided = "(-)(+) can not decide";

bool IsChoked(double dPress1Bara, double dPress2Bara) {
  return kCriticalPressureRatio * dPress1Bara > dPress2Bara;
}

}  // namespace

bool Orifice::Solve(const framework::TextProcedure& procedure, std::initializer_list<Check> checks,
                    double& rdResult, const std::function<double()>& relation) {
  if (std::any_of(checks.begin(), checks.end(),
                  [](const Check& check) { return Fails(check.dValue, check.lNumber, check.dCompare); })) {
    // Every check in its order: the first failing one is recorded.
    for (const Check& check : checks) SetError(check.dValue, check.lNumber, check.dCompare);
    rdResult = -1;
    return false;
  }
  double dResult = -1;
  if (const auto failure = automation::Attempt([&] { dResult = relation(); })) {
    (void)procedure.Error(*failure);
    rdResult = -1;
    return false;
  }
  rdResult = dResult;
  return true;
}

double Orifice::NormalDensity() {
  double dDensity = 0;
  GetRhoNormal(dDensity);
  return dDensity;
}

double Orifice::LiquidDensityAt(double dPressBara) {
  double dDensity = -1;
  const Fluid* fluid = oFluid().get();
  GetRho(fluid != nullptr ? fluid->dTemp() : 0, fluid != nullptr ? fluid->sTempUnit() : std::string(),
         dPressBara, "bar (a)", dDensity);
  return dDensity;
}

bool Orifice::bGasPinUseKv(double dTempK, double dPress2Bara, double dFlowKgs, double dKv, double& rdResult) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeSolversModule, "bGasPinUseKv");
  const double dRhoN = NormalDensity();
  return Solve(
      procedure, {{dKv, kKv}, {dPress2Bara, kPressure2}, {dRhoN, kDensityNormal}, {dTempK, kTemperature}},
      rdResult, [&] {
        const VbDouble rhoN = dRhoN, t = dTempK, p2 = dPress2Bara, kv = dKv;
        const VbDouble qn = VbDouble(dFlowKgs) * kSecondsPerHour / rhoN;
        const double dSubcritical =
            (qn * qn * rhoN * t / (VbDouble(kSubcriticalGas) * kSubcriticalGas * kv * kv * p2) + p2).value();
        const double dChoked = (qn / (VbDouble(kChokedGas) * kv) * Sqr(rhoN * t)).value();
        if (dSubcritical >= 0 && 2 * dPress2Bara >= dSubcritical) {
          sValveState_ = kUnderCritical;
          return dSubcritical;
        }
        if (dChoked >= 0 && 2 * dPress2Bara < dChoked) {
          sValveState_ = kOverCritical;
          return dChoked;
        }
        sValveState_ = kUndecided;
        return -1.0;
      });
}

bool Orifice::bGasPoutUseKv(double dTempK, double dPress1Bara, double dFlowKgs, double dKv,
                            double& rdResult) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeSolversModule, "bGasPoutUseKv");
  const double dRhoN = NormalDensity();
  return Solve(procedure, {{dKv, kKv}, {dRhoN, kDensityNormal}}, rdResult, [&] {
    const VbDouble rhoN = dRhoN, t = dTempK, p1 = dPress1Bara, kv = dKv;
    const VbDouble qn = VbDouble(dFlowKgs) * kSecondsPerHour / rhoN;
    const VbDouble d =
        p1 * p1 - VbDouble(4) * qn * qn * rhoN * t / (VbDouble(kSubcriticalGas) * kSubcriticalGas * kv * kv);
    if (d.value() < 0) {
      // Choked: the flow does not depend on the outlet pressure, so it does not tell it.
      sValveState_ = kOverCritical;
      return -1.0;
    }
    sValveState_ = kUnderCritical;
    return ((p1 + Sqr(d)) / 2).value();  // the root at least half of p1
  });
}

VbDouble Orifice::GasNormalFlowPerKv(double dRhoN, double dTempK, double dPress1Bara, double dPress2Bara) {
  const VbDouble rhoN = dRhoN, t = dTempK, p1 = dPress1Bara, p2 = dPress2Bara;
  if (IsChoked(dPress1Bara, dPress2Bara)) {
    sValveState_ = kOverCritical;
    return VbDouble(kChokedGas) * p1 / Sqr(rhoN * t);
  }
  // Also at exactly half the inlet pressure, where both relations meet.
  sValveState_ = kUnderCritical;
  return VbDouble(kSubcriticalGas) / Sqr(rhoN * t / ((p1 - p2) * p2));
}

bool Orifice::bGasFlowUseKv(double dTempK, double dPress1Bara, double dPress2Bara, double dKv,
                            double& rdResult) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeSolversModule, "bGasFlowUseKv");
  const double dRhoN = NormalDensity();
  return Solve(procedure,
               {{dRhoN, kDensityNormal},
                {dTempK, kTemperature},
                {dPress2Bara, kPressure2},
                {dPress1Bara, kSamePressures, dPress2Bara}},
               rdResult, [&] {
                 const VbDouble qn =
                     VbDouble(dKv) * GasNormalFlowPerKv(dRhoN, dTempK, dPress1Bara, dPress2Bara);
                 return (qn * dRhoN / kSecondsPerHour).value();
               });
}

bool Orifice::bGasKvUsePinPoutFlow(double dTempK, double dPress1Bara, double dPress2Bara, double dFlowKgs,
                                   double& rdResult) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeSolversModule, "bGasKvUsePinPoutFlow");
  const double dRhoN = NormalDensity();
  return Solve(procedure,
               {{dRhoN, kDensityNormal},
                {dTempK, kTemperature},
                {dPress1Bara, kPressure1},
                {dPress2Bara, kPressure2},
                {dPress1Bara, kSamePressures, dPress2Bara}},
               rdResult, [&] {
                 const VbDouble qn = VbDouble(dFlowKgs) / dRhoN * kSecondsPerHour;
                 return (qn / GasNormalFlowPerKv(dRhoN, dTempK, dPress1Bara, dPress2Bara)).value();
               });
}

bool Orifice::bLiqPinUseKv(double dPress2Bara, double dFlowKgs, double dKv, double& rdResult) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeSolversModule, "bLiqPinUseKv");
  const double dRho = LiquidDensityAt(dPress2Bara);
  return Solve(procedure, {{dRho, kDensity}, {dKv, kKv}}, rdResult, [&] {
    const VbDouble rho = dRho, kv = dKv;
    const VbDouble q = VbDouble(dFlowKgs) * kSecondsPerHour / rho;
    return (VbDouble(dPress2Bara) + q * q * rho / (kv * kv * kLiquid)).value();
  });
}

bool Orifice::bLiqPoutUseKv(double dPress1Bara, double dFlowKgs, double dKv, double& rdResult) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeSolversModule, "bLiqPoutUseKv");
  const double dRho = LiquidDensityAt(dPress1Bara);
  return Solve(procedure, {{dRho, kDensity}, {dKv, kKv}}, rdResult, [&] {
    const VbDouble rho = dRho, kv = dKv;
    const VbDouble q = VbDouble(dFlowKgs) * kSecondsPerHour / rho;
    return (VbDouble(dPress1Bara) - q * q * rho / (kv * kv * kLiquid)).value();
  });
}

bool Orifice::bLiqFlowUseKv(double dPress1Bara, double dPress2Bara, double dKv, double& rdResult) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeSolversModule, "bLiqFlowUseKv");
  const double dRho = LiquidDensityAt(dPress1Bara);
  return Solve(procedure, {{dRho, kDensity}, {dPress1Bara, kSamePressures, dPress2Bara}}, rdResult, [&] {
    const VbDouble rho = dRho, p1 = dPress1Bara, p2 = dPress2Bara;
    const VbDouble q = VbDouble(dKv) / Sqr(rho / ((p1 - p2) * kLiquid));
    return (rho / kSecondsPerHour * q).value();
  });
}

bool Orifice::bLiqKvUsePinPoutFlow(double dPress1Bara, double dPress2Bara, double dFlowKgs,
                                   double& rdResult) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeSolversModule, "bLiqKvUsePinPoutFlow");
  const double dRho = LiquidDensityAt(dPress1Bara);
  return Solve(procedure, {{dRho, kDensity}, {dPress1Bara, kSamePressures, dPress2Bara}}, rdResult, [&] {
    const VbDouble rho = dRho, p1 = dPress1Bara, p2 = dPress2Bara;
    return (VbDouble(dFlowKgs) * kSecondsPerHour / rho * Sqr(rho / ((p1 - p2) * kLiquid))).value();
  });
}

bool Orifice::bOrificeUseKv(double dKv, double& rdResult) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeSolversModule, "bOrificeUseKv");
  return Solve(procedure, {{dKv, kKv}}, rdResult,
               [&] { return (VbDouble(kOrificeMmPerRootKv) * Sqr(dKv) * kMetresPerMm).value(); });
}

bool Orifice::bKvUseOrifice(double dOrifice, double& rdResult) {
  const framework::TextProcedure procedure(Debug().get(), kOrificeSolversModule, "bKvUseOrifice");
  return Solve(procedure, {}, rdResult, [&] {
    const VbDouble dMm = VbDouble(kMmPerMetre) * dOrifice / kOrificeMmPerRootKv;
    return (dMm * dMm).value();
  });
}

}  // namespace Oxal3
