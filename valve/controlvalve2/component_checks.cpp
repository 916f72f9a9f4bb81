// The checks after a calculation: the working point against the limits of the valve record, each
// breach a numbered warning held by the diagnostics object (the calculation goes on).
#include "framework/raising_procedure.h"
#include "valve/common/tagged_text.h"
#include "valve/controlvalve2/component.h"
#include "valve/controlvalve2/library.h"
#include "valve/controlvalve2/pressure_rule.h"
#include "valve/controlvalve2/record_items.h"
#include "valve/controlvalve2/valve_equations.h"

namespace KVNControlValve2 {

namespace {

constexpr std::int32_t kLiquidFormula = 2;
constexpr double kMostViscousPas = 0.1;
// Kv formula 1 lets an orifice's Kv lie this far above the valve's largest.
constexpr double kKvMaxMargin = 1.005;

// Why the limits of a pressure-difference formula code are what they are.
struct Reasons {
  const char* sMinimum;
  const char* sNote;
  bool bOrificeMaximum;
  const char* sMaximum;
};

Reasons ReasonsOf(std::int32_t lFormulaDeltaP) {
  constexpr const char* kRule = ", 20% of valve pressure inlet";
  constexpr const char* kAssemblyMinimum = ", minimum pressure difference for valve assy";
  constexpr const char* kAssemblyMaximum = ", maximum pressure difference for valve assy";
  constexpr const char* kNote =
      "This warning can be ignored in case the in- and outlet pressure can be kept constant when the flow "
      "changes.";
  switch (lFormulaDeltaP) {
    case 1:
      return {kRule, kNote, true, ""};
    case 2:
      return {kRule, kNote, false, kAssemblyMaximum};
    case 3:
      return {kAssemblyMinimum, "", false, kAssemblyMaximum};
    case 4:
      return {kAssemblyMinimum, "", true, ""};
    default:
      return {"", "", false, ""};
  }
}

std::string DifferenceText(double dDifferencePa, const char* sComparison, double dLimitPa,
                           const std::string& sReason) {
  return "Valve pressure difference (inlet-outlet = " +
         valve::ValueWithUnit(dDifferencePa, valve::kUnitPressureDifference) + ") is " + sComparison + " (" +
         valve::ValueWithUnit(dLimitPa, valve::kUnitPressureDifference) + sReason + ").";
}

}  // namespace

std::string ViscosityTooHighText(double dViscosityPas) {
  return "Viscosity cannot be larger than 0.1 Pa.s (now: " + valve::NumberText(dViscosityPas) + " Pa.s)";
}

void Component::Check(double dPress1Pa, double dPress2Pa, double dFlowKgs, double dOrificeM,
                      std::int32_t lPhaseIndex, double dKv, double dMinimumKv, bool bCheckFlow,
                      bool bWarningsBasedOnGauge) {
  framework::RaisingProcedure(oDebug_.get(), "CompCV.Check", [&] {
    const double dP1MaxPa = PhaseDouble(ValveRecord(), "adP1Max", lPhaseIndex);
    const std::int32_t lFormulaFlow = PhaseLong(ValveRecord(), "alFormulaFlow", lPhaseIndex);
    if (lFormulaFlow == kLiquidFormula && Compare().IsDoubleGreater(dViscosityPas_, kMostViscousPas)) {
      Debug().AddWarning(0, kErrViscosityTooHigh, ViscosityTooHighText(dViscosityPas_));
    }
    if (Compare().IsDoubleGreater(dPress1Pa, dP1MaxPa)) {
      Debug().AddWarning(0, 803,
                         "Valve pressure inlet is higher than the maximum (" +
                             valve::ValueWithUnit(dP1MaxPa, valve::kUnitAbsolutePressure) + ")");
    }
    const double dDifferencePa = Compare().DoubleDifference(dPress1Pa, dPress2Pa);
    const Reasons reasons = ReasonsOf(PhaseLong(ValveRecord(), "alFormulaDeltaP", lPhaseIndex));
    bool bTwentyPercentRule = false;
    const double dMinimumPa =
        GetDeltaPMin(dPress1Pa, -1, dKv, lPhaseIndex, bWarningsBasedOnGauge, bTwentyPercentRule);
    double dAdvisedOrificeM = dOrificeM;
    const double dMaximumPa = GetDeltaPMax(dOrificeM, lPhaseIndex, dAdvisedOrificeM);
    std::string sMaximumReason = reasons.sMaximum;
    if (reasons.bOrificeMaximum && dOrificeM > 0) {
      sMaximumReason = ", maximum pressure difference for orifice (diameter " +
                       valve::ValueWithUnit(dAdvisedOrificeM, valve::kUnitMetre) + ")";
    }
    if (Compare().IsDoubleLess(dDifferencePa, dMinimumPa)) {
      const std::string sText =
          DifferenceText(dDifferencePa, "less than the minimum", dMinimumPa, reasons.sMinimum);
      if (*reasons.sNote != '\0') {
        Debug().AddWarning(1, 821, sText + " - " + reasons.sNote);
      } else {
        Debug().AddWarning(0, 804, sText);
      }
    }
    if (Compare().IsDoubleGreater(dDifferencePa, dMaximumPa) && Compare().IsDoubleGreater(dMaximumPa, 0)) {
      Debug().AddWarning(
          0, 805, DifferenceText(dDifferencePa, "higher than the maximum", dMaximumPa, sMaximumReason));
    }
    CheckKvMinMax(dKv, lPhaseIndex, dMinimumKv);
    if (bCheckFlow) CheckFlow(dFlowKgs, dMinFlowKgs_, dMaxFlowKgs_, lPhaseIndex);
  });
}

void Component::CheckKvMinMax(double dKv, std::int32_t lPhaseIndex, double dMinimumKv) {
  framework::RaisingProcedure(oDebug_.get(), "CompCV.CheckKvMinMax", [&] {
    double dKvMin = dMinimumKv == -1 ? PhaseDouble(ValveRecord(), "adKvMin", lPhaseIndex) : dMinimumKv;
    double dKvMax = PhaseDouble(ValveRecord(), "adKvMax", lPhaseIndex);
    if (PhaseLong(ValveRecord(), "alFormulaKv", lPhaseIndex) == kKvFromOrifice) {
      dKvMin *= PhaseDouble(ValveRecord(), "adActuatorRangeabilityFactorMin", lPhaseIndex);
      dKvMax *= kKvMaxMargin;
    }
    if (dKv < dKvMin)
      Debug().AddWarning(1, 801, "Kv (" + valve::ValueTag(dKv) + ") is low. Please contact factory.");
    if (dKv > dKvMax) {
      Debug().AddWarning(0, 802,
                         "Kv (" + valve::ValueTag(dKv) + ") is higher than the maximum value (" +
                             valve::ValueTag(dKvMax) + ")");
    }
  });
}

void Component::CheckFlow(double dFlowKgs, double dMinFlowKgs, double dMaxFlowKgs, std::int32_t lPhaseIndex) {
  framework::RaisingProcedure(oDebug_.get(), "CompCV.CheckFlow", [&] {
    const std::string sFlow = "Flow (" + valve::ValueWithUnit(dFlowKgs, valve::kUnitMassFlow) + ") ";
    if (Compare().IsDoubleGreater(dFlowKgs, dMaxFlowKgs)) {
      Debug().AddWarning(0, 806,
                         sFlow + "is higher than the maximum valve flow (" +
                             valve::ValueWithUnit(dMaxFlowKgs, valve::kUnitMassFlow) + ")");
    } else if (Compare().IsDoubleLess(dFlowKgs, dMinFlowKgs) &&
               PhaseLong(ValveRecord(), "alFormulaKv", lPhaseIndex) == kKvFromOrifice) {
      Debug().AddWarning(1, 807,
                         sFlow + "is less than the minimum valve flow (" +
                             valve::ValueWithUnit(dMinFlowKgs, valve::kUnitMassFlow) + ")");
    }
  });
}

}  // namespace KVNControlValve2
