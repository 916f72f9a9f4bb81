// The inlet pressure and the outlet pressure at which a valve of a given Kv passes a given mass
// flow. A liquid's density depends on the inlet pressure, so the inlet solver repeats the closed
// form with the properties at its last estimate until the flow it gives is the one asked for.
#include <cmath>
#include <string>

#include "framework/raising_procedure.h"
#include "valve/controlvalve2/component.h"
#include "valve/controlvalve2/flow_formula.h"
#include "valve/controlvalve2/library.h"
#include "valve/controlvalve2/not_given.h"
#include "valve/controlvalve2/record_items.h"
#include "valve/controlvalve2/valve_equations.h"

namespace KVNControlValve2 {

namespace {

constexpr int kMostPasses = 100;
// The flow of a pass counts as the one asked for within this part of it.
constexpr double kConverged = 1e-7;
// Passes whose flows differ by less than this part of the flow asked for will not get there.
constexpr double kStalled = kConverged / 10000;
// The second estimate lies this much above the first; later ones come from the secant.
constexpr double kFirstStep = 1.02;

void RaiseIfKvNotPositive(KVNDebugDLL::Application& debug, double dKv) {
  if (Compare().IsDoubleLessOrEqual(dKv, 0)) {
    debug.RaiseUserError(kErrKvNotPositive, kProductName, "Kv value must be higher than zero.");
  }
}

}  // namespace

// The liquid equation solved for the pressure difference.
double Component::CalcLiquidDeltaP(double dFlowKgs, double dKv) const {
  return valve::LiquidPressureDifference(kArithmetic, dFlowKgs, dKv, dActualDensityKgm3_,
                                         LiquidViscosityFactor());
}

double Component::CalcPress1(double dTempK, double dPress2Pa, double dKv, double dFlowKgs,
                             std::int32_t lPhaseIndex) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.CalcPress1", [&]() -> double {
    const FlowGroup group = FlowGroupOf(PhaseLong(ValveRecord(), "alFormulaFlow", lPhaseIndex));
    RaiseIfKvNotPositive(Debug(), dKv);
    switch (group) {
      case FlowGroup::kLiquid:
        return dPress2Pa + CalcLiquidDeltaP(dFlowKgs, dKv);
      case FlowGroup::kTwoStage:
        Debug().RaiseUserError(kErrCannotCalculate, kProductName,
                               "Pressure inlet cannot be calculated for this valve.");
      case FlowGroup::kGas: {
        const double dInletPa =
            valve::GasInletPressure(kArithmetic, dFlowKgs, GasFactor(dTempK, dKv), dPress2Pa);
        if (dInletPa >= 0) return dInletPa;
        Debug().RaiseUserError(kErrUndecidedCritical, kProductName,
                               "Cannot calculate valve pressure inlet: cannot decide under or over critical");
      }
      case FlowGroup::kUnrestricted:
      case FlowGroup::kNone:
        break;
    }
    return 0;
  });
}

double Component::CalculatePress1(double dTempK, double dPress2Pa, double dKv, double dFlowKgs,
                                  std::string& sPhase, std::string& sCalcInfo, ValveFluid& oFluid) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.CalculatePress1", [&] {
    dAdvisedOrificeM_ = -1;
    dKv_ = dKv;
    double dPress0Pa = kNotGiven;
    double dPress1Pa = kNotGiven;
    double dFlow0Kgs = dFlowKgs;
    double dFlow1Kgs = dFlowKgs;
    double dOrificeM = kNotGiven;
    double dMinimumKv = -1;
    std::int32_t lPhaseIndex = 0;
    bool bContinue = true;
    int i = 0;
    do {
      dFlow1Kgs = dFlowKgs;
      // The fluid properties at the estimate (none in the first pass: the liquid's at 1.1 x p2).
      InitializeCalculation(dTempK, dPress1Pa, dPress2Pa, dFlow1Kgs, sPhase, sCalcInfo, lPhaseIndex, oFluid);
      dPress1Pa = CalcPress1(dTempK, dPress2Pa, dKv, dFlow1Kgs, lPhaseIndex);
      InitializeCalculation(dTempK, dPress1Pa, dPress2Pa, dFlow1Kgs, sPhase, sCalcInfo, lPhaseIndex, oFluid);
      double dAdvisedKv = -1;
      dOrificeM = CalcOrifice(dKv, lPhaseIndex, dAdvisedOrificeM_, dAdvisedKv);
      dFlow1Kgs = CalcFlowBasedOnKv(dTempK, dPress1Pa, dPress2Pa, dKv, dOrificeM, lPhaseIndex, dMinimumKv);
      if (dFlowKgs == 0 || std::abs((dFlow1Kgs - dFlowKgs) / dFlowKgs) < kConverged) {
        // Done, unless the properties were taken at the outlet for want of an inlet pressure.
        bContinue = bDensityAtOutlet_;
      } else if (kStalled > std::abs((dFlow1Kgs - dFlow0Kgs) / dFlowKgs)) {
        Debug().RaiseUserError(kErrNoChangeInFlow, kProductName,
                               "Failed to calculate valve pressure inlet (no change in flow)");
      } else {
        bContinue = true;
      }
      if (bContinue) {
        const double dNextPa =
            i == 0 ? dPress1Pa * kFirstStep
                   : (dFlowKgs * (dPress1Pa - dPress0Pa) + dPress0Pa * dFlow1Kgs - dPress1Pa * dFlow0Kgs) /
                         (dFlow1Kgs - dFlow0Kgs);
        dFlow0Kgs = dFlow1Kgs;
        dPress0Pa = dPress1Pa;
        dPress1Pa = dNextPa;
        ++i;
      }
    } while (bContinue && i < kMostPasses);
    if (i == kMostPasses) {
      Debug().RaiseUserError(kErrMaxIterations, kProductName,
                             "Failed to calculate valve pressure inlet (max. iterations exceeded)");
    }
    Check(dPress1Pa, dPress2Pa, dFlowKgs, dOrificeM, lPhaseIndex, dKv, dMinimumKv, false, false);
    return dPress1Pa;
  });
}

// The subcritical gas equation solved for the outlet: (p1 - p2) x p2 = K has the root p2 >= p1 / 2
// when K <= p1^2 / 4; a larger K is more than the critical flow at p1 passes.
double Component::GasOutletPressure(double dTempK, double dPress1Pa, double dKv, double dFlowKgs) const {
  const double dRoot = kArithmetic.Divide(dFlowKgs, GasFactor(dTempK, dKv) * kSubcriticalGas);
  const double dDiscriminant = dPress1Pa * dPress1Pa - 4 * dRoot * dRoot;
  if (dDiscriminant < 0) {
    Debug().RaiseUserError(kErrOverCritical, kProductName,
                           "Cannot calculate valve pressure outlet: over critical");
  }
  return (dPress1Pa + std::sqrt(dDiscriminant)) / 2;
}

double Component::CalculatePress2(double dTempK, double dPress1Pa, double dKv, double dFlowKgs,
                                  std::string& sPhase, std::string& sCalcInfo, ValveFluid& oFluid) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.CalculatePress2", [&]() -> double {
    dAdvisedOrificeM_ = -1;
    dKv_ = dKv;
    RaiseIfKvNotPositive(Debug(), dKv);
    std::int32_t lPhaseIndex = 0;
    InitializeCalculation(dTempK, dPress1Pa, kNotGiven, dFlowKgs, sPhase, sCalcInfo, lPhaseIndex, oFluid);
    switch (FlowGroupOf(PhaseLong(ValveRecord(), "alFormulaFlow", lPhaseIndex))) {
      case FlowGroup::kLiquid:
        return dPress1Pa - CalcLiquidDeltaP(dFlowKgs, dKv);
      case FlowGroup::kTwoStage:
        Debug().RaiseUserError(kErrCannotCalculate, kProductName,
                               "Pressure outlet cannot be calculated for this valve.");
      case FlowGroup::kGas:
        return GasOutletPressure(dTempK, dPress1Pa, dKv, dFlowKgs);
      case FlowGroup::kUnrestricted:
      case FlowGroup::kNone:
        break;
    }
    return kNotGiven;
  });
}

}  // namespace KVNControlValve2
