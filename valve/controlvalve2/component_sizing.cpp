// The orifice a mass flow needs: the Kv the flow needs turned into a diameter by the valve's Kv
// formula, the listed orifice advised for it, and the valve flow range of that orifice.
#include <cmath>
#include <string>

#include "automation/runtime_error.h"
#include "framework/raising_procedure.h"
#include "valve/controlvalve2/component.h"
#include "valve/controlvalve2/library.h"
#include "valve/controlvalve2/record_items.h"
#include "valve/controlvalve2/valve_equations.h"

namespace KVNControlValve2 {

double Component::CalcOrifice(double dKv, std::int32_t lPhaseIndex, double& dAdvisedOrificeM,
                              double& dAdvisedKv) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.CalcOrifice", [&] {
    const std::int32_t lFormulaKv = PhaseLong(ValveRecord(), "alFormulaKv", lPhaseIndex);
    double dOrificeM = -1;
    switch (lFormulaKv) {
      case kKvFromOrifice:
        // A Kv below 0 (from a flow formula the Kv calculation does not know) has no diameter.
        if (dKv < 0) throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kProductName);
        dOrificeM = kOrificeKvDiameterM * std::sqrt(dKv);
        break;
      case kKvFromPressureDifference:
      case kKvOfTheValve:
        dOrificeM = PhaseDouble(ValveRecord(), "adD1Max", lPhaseIndex);
        break;
      case kKvWithoutOrifice:
        dOrificeM = kNoOrifice;
        break;
      default:
        Debug().RaiseUserError(kErrUnknownKvFormula, kProductName,
                               "Unknown Kv formula: " + std::to_string(lFormulaKv));
    }
    dAdvisedOrificeM = GetAdvisedOrifice_internal(dOrificeM, lPhaseIndex);
    if (lFormulaKv == kKvFromOrifice) {
      dAdvisedKv = OrificeKv(dAdvisedOrificeM);
    } else if (lFormulaKv == kKvWithoutOrifice) {
      dAdvisedKv = dKv;
    } else {
      const double dKvMin = PhaseDouble(ValveRecord(), "adKvMin", lPhaseIndex);
      const double dKvMax = PhaseDouble(ValveRecord(), "adKvMax", lPhaseIndex);
      dAdvisedKv = Compare().IsDoubleLess(dKv, dKvMin)      ? dKvMin
                   : Compare().IsDoubleGreater(dKv, dKvMax) ? dKvMax
                                                            : dKv;
    }
    return dOrificeM;
  });
}

double Component::CalculateOrifice(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgs,
                                   std::string& sPhase, std::string& sCalcInfo, ValveFluid& oFluid) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.CalculateOrifice", [&] {
    dAdvisedOrificeM_ = -1;
    dKv_ = -1;
    std::int32_t lPhaseIndex = 0;
    InitializeCalculation(dTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sCalcInfo, lPhaseIndex, oFluid);
    dKv_ = CalcKvBasedOnFlow(dTempK, dPress1Pa, dPress2Pa, dFlowKgs, lPhaseIndex);
    double dAdvisedKv = -1;
    const double dOrificeM = CalcOrifice(dKv_, lPhaseIndex, dAdvisedOrificeM_, dAdvisedKv);
    double dMinimumKv = -1;
    CalcFlowBasedOnKv(dTempK, dPress1Pa, dPress2Pa, dAdvisedKv, dOrificeM, lPhaseIndex, dMinimumKv);
    Check(dPress1Pa, dPress2Pa, dFlowKgs, dOrificeM, lPhaseIndex, dKv_, dMinimumKv, true, false);
    return dOrificeM;
  });
}

}  // namespace KVNControlValve2
