// The valve's flow equations and their inverses, the Kv of an orifice or a pressure difference, and
// the flow and valve flow range for a Kv, chosen by the record's formula codes of the phase.
#include <cmath>

#include "framework/raising_procedure.h"
#include "valve/controlvalve2/component.h"
#include "valve/controlvalve2/flow_formula.h"
#include "valve/controlvalve2/library.h"
#include "valve/controlvalve2/record_items.h"
#include "valve/controlvalve2/valve_equations.h"

namespace KVNControlValve2 {

namespace {

// The second stage of a two-stage valve passes this much more than its orifice alone.
constexpr double kSecondStageFactor = 1.3;
constexpr double kPilotPressurePa = 600000.0;
constexpr double kUnrestrictedFlowKgs = 1e99;
// An orifice this close above the smallest still lets the valve close.
constexpr double kClosingMarginM = 1e-11;
// The series whose liquid valves with small orifices cannot go below a fixed volume flow.
constexpr const char* kSeriesPrefix = "Q7";
constexpr double kSeriesSmallOrificeM = 0.00037;
constexpr double kSeriesMinimumFactor = 0.0000694444444444444;
constexpr double kWaterDensityKgm3 = 1000.0;

}  // namespace

double Component::GasFactor(double dTempK, double dKv) const {
  return valve::GasFactor(dTempK, dKv, dNormalDensityKgm3_);
}

double Component::CalcGasFlow(double dTempK, double dPress1Pa, double dPress2Pa, double dKv) const {
  return valve::GasFlow(GasFactor(dTempK, dKv), dPress1Pa, dPress2Pa,
                        Compare().DoubleDifference(dPress1Pa, dPress2Pa));
}

double Component::CalcGasKv(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgs) const {
  return valve::GasKv(kArithmetic, dTempK, dPress1Pa, dPress2Pa,
                      Compare().DoubleDifference(dPress1Pa, dPress2Pa), dFlowKgs, dNormalDensityKgm3_);
}

double Component::GetViscosityFactor(double dViscosityPas) const {
  if (!(dViscosityPas > 0)) {
    Debug().RaiseUserError(kErrViscosityNeeded, kProductName, "Cannot calculate flow (viscosity is needed)");
  }
  return dViscosityPas > 0.001 ? 1.01 - 10 * dViscosityPas : 1.0;
}

// The factor reaches 0 at 0.101 Pa s; beyond it the equations would divide by 0 or turn negative.
double Component::LiquidViscosityFactor() const {
  const double dFactor = GetViscosityFactor(dViscosityPas_);
  if (!(dFactor > 0)) {
    Debug().RaiseUserError(kErrViscosityTooHigh, kProductName, ViscosityTooHighText(dViscosityPas_));
  }
  return dFactor;
}

double Component::CalcLiquidFlow(double dPress1Pa, double dPress2Pa, double dKv) const {
  const double dDifferencePa = Compare().DoubleDifference(dPress1Pa, dPress2Pa);
  if (!(dDifferencePa > 0)) return 0;
  return valve::LiquidFlow(dDifferencePa, dKv, dActualDensityKgm3_) * LiquidViscosityFactor();
}

double Component::CalcLiquidKv(double dPress1Pa, double dPress2Pa, double dFlowKgs) const {
  const double dDifferencePa = Compare().DoubleDifference(dPress1Pa, dPress2Pa);
  if (!(dDifferencePa > 0)) return 0;
  const double dFactor = LiquidViscosityFactor();
  return valve::LiquidKv(kArithmetic, dDifferencePa, dFlowKgs, dActualDensityKgm3_) / dFactor;
}

double Component::StageFlow(double dTempK, double dPress1Pa, double dPress2Pa, double dKv,
                            std::int32_t lPhaseIndex) const {
  return lPhaseIndex == 1 ? CalcLiquidFlow(dPress1Pa, dPress2Pa, dKv)
                          : CalcGasFlow(dTempK, dPress1Pa, dPress2Pa, dKv);
}

// The pilot stage leaves an intermediate pressure pm below the inlet; the second stage (its orifice
// adD2Max) runs from there to the outlet.
Component::TwoStage Component::TwoStageOf(double dTempK, double dPress1Pa, double dPress2Pa, double dKv,
                                          std::int32_t lPhaseIndex) const {
  const double dDifferencePa = Compare().DoubleDifference(dPress1Pa, dPress2Pa);
  TwoStage stages;
  stages.dMiddlePa = dPress1Pa - (kPilotPressurePa - dDifferencePa / 100);
  stages.dSecondKv = OrificeKv(PhaseDouble(ValveRecord(), "adD2Max", lPhaseIndex));
  stages.dFirstFlowKgs = StageFlow(dTempK, dPress1Pa, stages.dMiddlePa, dKv, lPhaseIndex);
  stages.dSecondFlowKgs =
      kSecondStageFactor * StageFlow(dTempK, stages.dMiddlePa, dPress2Pa, stages.dSecondKv, lPhaseIndex);
  return stages;
}

double Component::CalcKvBasedOnOrifice(double dPress1Pa, double dPress2Pa, double dOrificeM,
                                       std::int32_t lPhaseIndex, bool bLimitToKvMax) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.CalcKvBasedOnOrifice", [&]() -> double {
    const std::int32_t lFormulaKv = PhaseLong(ValveRecord(), "alFormulaKv", lPhaseIndex);
    const double dKvMax = PhaseDouble(ValveRecord(), "adKvMax", lPhaseIndex);
    const double dDifferencePa = Compare().DoubleDifference(dPress1Pa, dPress2Pa);
    double dKv = -1;
    switch (lFormulaKv) {
      case kKvFromOrifice:
        dKv = OrificeKv(dOrificeM);
        if (Compare().IsDoubleGreater(dKv, dKvMax) && bLimitToKvMax) dKv = dKvMax;
        break;
      case kKvFromPressureDifference: {
        if (dDifferencePa == -1) {
          Debug().RaiseUserError(kErrNoPressureDifference, kProductName,
                                 "Cannot calculate Kv (valve pressure difference is missing)");
        }
        const double dKvMin = PhaseDouble(ValveRecord(), "adKvMin", lPhaseIndex);
        const double dDeltaPMin1 = PhaseDouble(ValveRecord(), "adDeltaPMin1", lPhaseIndex);
        if (!(dDifferencePa > dDeltaPMin1)) {
          dKv = dKvMin;
          break;
        }
        const double dDeltaPMin2 = PhaseDouble(ValveRecord(), "adDeltaPMin2", lPhaseIndex);
        dKv = dDifferencePa > dDeltaPMin2
                  ? dKvMax
                  : dKvMin + kArithmetic.Divide((dDifferencePa - dDeltaPMin1) * (dKvMax - dKvMin),
                                                dDeltaPMin2 - dDeltaPMin1);
        break;
      }
      case kKvOfTheValve:
      case kKvWithoutOrifice:
        dKv = dKvMax;
        break;
      default:
        return -1;
    }
    dKv_ = dKv;
    return dKv;
  });
}

double Component::FlowForKv(double dTempK, double dPress1Pa, double dPress2Pa, double dKv,
                            std::int32_t lPhaseIndex) const {
  switch (FlowGroupOf(PhaseLong(ValveRecord(), "alFormulaFlow", lPhaseIndex))) {
    case FlowGroup::kGas:
      return CalcGasFlow(dTempK, dPress1Pa, dPress2Pa, dKv);
    case FlowGroup::kLiquid:
      return CalcLiquidFlow(dPress1Pa, dPress2Pa, dKv);
    case FlowGroup::kTwoStage: {
      const TwoStage stages = TwoStageOf(dTempK, dPress1Pa, dPress2Pa, dKv, lPhaseIndex);
      return stages.dFirstFlowKgs < stages.dSecondFlowKgs ? stages.dFirstFlowKgs : stages.dSecondFlowKgs;
    }
    case FlowGroup::kUnrestricted:
      return kUnrestrictedFlowKgs;
    case FlowGroup::kNone:
      break;
  }
  return -1;
}

double Component::CalcFlowBasedOnKv(double dTempK, double dPress1Pa, double dPress2Pa, double dKv,
                                    double dOrificeM, std::int32_t lPhaseIndex, double& dMinimumKv) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.CalcFlowBasedOnKv", [&] {
    dMinimumKv = -1;
    const double dFlowKgs = FlowForKv(dTempK, dPress1Pa, dPress2Pa, dKv, lPhaseIndex);
    if (HasOpenRange(PhaseLong(ValveRecord(), "alFormulaFlow", lPhaseIndex))) {
      dMinFlowKgs_ = 0;
      dMaxFlowKgs_ = kUnrestrictedFlowKgs;
      return dFlowKgs;
    }
    const std::int32_t lFormulaKv = PhaseLong(ValveRecord(), "alFormulaKv", lPhaseIndex);
    if (lFormulaKv == kKvFromPressureDifference) {
      dMinFlowKgs_ =
          CalcGasFlow(dTempK, dPress1Pa, dPress2Pa, PhaseDouble(ValveRecord(), "adKvMin", lPhaseIndex));
      dMaxFlowKgs_ = dFlowKgs;
    } else {
      dMinFlowKgs_ = PhaseDouble(ValveRecord(), "adActuatorRangeabilityFactorMin", lPhaseIndex) * dFlowKgs;
      dMaxFlowKgs_ = PhaseDouble(ValveRecord(), "adActuatorRangeabilityFactorMax", lPhaseIndex) * dFlowKgs;
    }
    if (lFormulaKv == kKvFromOrifice) {
      bool bCloses = false;
      if (dOrificeM == kOrificeNotGiven) {
        bCloses = Compare().IsDoubleLess(dKv, PhaseDouble(ValveRecord(), "adKvMin", lPhaseIndex));
      } else if (dOrificeM != kNoOrifice) {
        bCloses = dOrificeM - kClosingMarginM <= PhaseDouble(ValveRecord(), "adD1Min", lPhaseIndex);
      }
      if (bCloses) {
        dMinFlowKgs_ = 0;
        dMinimumKv = 0;
      }
    } else {
      dMinimumKv = PhaseDouble(ValveRecord(), "adKvMin", lPhaseIndex);
    }
    if (TextOf(ValveRecord(), "sName").starts_with(kSeriesPrefix) && lPhaseIndex == 1 &&
        Compare().IsDoubleLessOrEqual(dOrificeM, kSeriesSmallOrificeM)) {
      const double dSeriesMinimumKgs =
          std::sqrt(kArithmetic.Divide(kWaterDensityKgm3, dActualDensityKgm3_)) * kSeriesMinimumFactor;
      if (!(dMinFlowKgs_ >= dSeriesMinimumKgs)) dMinFlowKgs_ = dSeriesMinimumKgs;
    }
    return dFlowKgs;
  });
}

double Component::CalcKvBasedOnFlow(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgs,
                                    std::int32_t lPhaseIndex) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.CalcKvBasedOnFlow", [&]() -> double {
    switch (FlowGroupOf(PhaseLong(ValveRecord(), "alFormulaFlow", lPhaseIndex))) {
      case FlowGroup::kGas:
        return CalcGasKv(dTempK, dPress1Pa, dPress2Pa, dFlowKgs);
      case FlowGroup::kLiquid:
        return CalcLiquidKv(dPress1Pa, dPress2Pa, dFlowKgs);
      case FlowGroup::kTwoStage: {
        // Any Kv of the first stage is enough once the second stage limits the flow.
        const TwoStage stages = TwoStageOf(dTempK, dPress1Pa, dPress2Pa, 0, lPhaseIndex);
        if (Compare().IsDoubleGreaterOrEqual(dFlowKgs, stages.dSecondFlowKgs)) return stages.dSecondKv;
        return lPhaseIndex == 1 ? CalcLiquidKv(dPress1Pa, stages.dMiddlePa, dFlowKgs)
                                : CalcGasKv(dTempK, dPress1Pa, stages.dMiddlePa, dFlowKgs);
      }
      case FlowGroup::kUnrestricted:
        return PhaseDouble(ValveRecord(), "adKvMax", lPhaseIndex);
      case FlowGroup::kNone:
        break;
    }
    return -1;
  });
}

}  // namespace KVNControlValve2
