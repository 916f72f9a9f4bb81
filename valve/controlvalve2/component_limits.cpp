// The pressure-difference limits of the valve: the minimum by the practical rule or from the valve
// assembly, the maximum from the valve assembly or from the advised orifice, and the alerts for
// pressure ranges.
#include <algorithm>

#include "framework/raising_procedure.h"
#include "valve/common/tagged_text.h"
#include "valve/controlvalve2/component.h"
#include "valve/controlvalve2/library.h"
#include "valve/controlvalve2/pressure_rule.h"
#include "valve/controlvalve2/record_items.h"
#include "valve/controlvalve2/valve_equations.h"

namespace KVNControlValve2 {

namespace {

// What the pressure-difference formula code (alFormulaDeltaP) takes each limit from.
enum class Limits { kNone, kRuleAndOrifice, kRuleAndAssembly, kAssemblyAndAssembly, kAssemblyAndOrifice };

Limits LimitsOf(std::int32_t lFormulaDeltaP) {
  switch (lFormulaDeltaP) {
    case 1:
      return Limits::kRuleAndOrifice;
    case 2:
      return Limits::kRuleAndAssembly;
    case 3:
      return Limits::kAssemblyAndAssembly;
    case 4:
      return Limits::kAssemblyAndOrifice;
    default:
      return Limits::kNone;
  }
}

bool MinimumFromRule(Limits limits) {
  return limits == Limits::kRuleAndOrifice || limits == Limits::kRuleAndAssembly;
}
bool MaximumFromOrifice(Limits limits) {
  return limits == Limits::kRuleAndOrifice || limits == Limits::kAssemblyAndOrifice;
}

}  // namespace

double Component::MaximumOfOrifice(double dAdvisedOrificeM) {
  for (const auto& orifice : GetOrificesRelatedToDeltaPmax()) {
    if (DoubleOf(*orifice, "dDiameter") != dAdvisedOrificeM) continue;
    const auto maxima = RecordsOf(*orifice, "aoDeltaPmax");
    return DoubleOf(*maxima.at(0), "dDeltaPMax");
  }
  Debug().RaiseUserError(kErrNoMaximumPressureDrop, kProductName,
                         "Cannot find maximum pressure drop for this valve assy and orifice diameter (" +
                             valve::ValueWithUnit(dAdvisedOrificeM, valve::kUnitMetre) + ").");
}

double Component::GetDeltaPMax(double dOrificeM, std::int32_t lPhaseIndex, double& dAdvisedOrificeM) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.GetDeltaPMax", [&]() -> double {
    const Limits limits = LimitsOf(PhaseLong(ValveRecord(), "alFormulaDeltaP", lPhaseIndex));
    if (limits == Limits::kNone) return 0;
    if (!MaximumFromOrifice(limits)) return PhaseDouble(ValveRecord(), "adDeltaPMax", lPhaseIndex);
    if (Compare().IsDoubleEqual(dOrificeM, 0)) {
      dOrificeM = PhaseDouble(ValveRecord(), "adD1Min", lPhaseIndex);
      Debug().AddWarning(kWarnMinimumOrificeUsed.lLevel, kWarnMinimumOrificeUsed.lNumber,
                         "The maximum pressure difference is determined using minimum orifice diameter (" +
                             valve::ValueWithUnit(dOrificeM, valve::kUnitMetre) + ")");
    }
    if (Compare().IsDoubleLessOrEqual(dOrificeM, 0)) return 0;
    dAdvisedOrificeM = GetAdvisedOrifice_internal(dOrificeM, lPhaseIndex);
    if (Compare().IsDoubleGreater(dOrificeM, dAdvisedOrificeM)) {
      const std::string sAdvised = valve::ValueWithUnit(dAdvisedOrificeM, valve::kUnitMetre);
      Debug().AddWarning(kWarnOrificeTooLarge.lLevel, kWarnOrificeTooLarge.lNumber,
                         "Orifice diameter (" + valve::ValueWithUnit(dOrificeM, valve::kUnitMetre) +
                             ") is larger than maximum allowed (" + sAdvised + ") for this valve assy.");
      Debug().AddWarning(kWarnLargestOrificeUsed.lLevel, kWarnLargestOrificeUsed.lNumber,
                         "Cannot find an advised orifice diameter for this valve assy, so maximum allowed "
                         "orifice diameter (" +
                             sAdvised + ") is used for calculating maximum pressure drop.");
    }
    if (dAdvisedOrificeM > 0) return MaximumOfOrifice(dAdvisedOrificeM);
    return 0;
  });
}

double Component::GetMaxPressureDifference(double dOrificeM, const std::string& sPhase,
                                           double& dDeltaPMaxOrificeM) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.GetMaxPressureDifference", [&] {
    return GetDeltaPMax(dOrificeM, GetPhaseIndex(sPhase), dDeltaPMaxOrificeM);
  });
}

double Component::GetMaxPressureDifference(double dOrificeM, const std::string& sPhase) {
  double dDeltaPMaxOrificeM = 0;
  return GetMaxPressureDifference(dOrificeM, sPhase, dDeltaPMaxOrificeM);
}

double Component::GetDeltaPMin(double dPress1Pa, double dPressDiffPa, double dKv, std::int32_t lPhaseIndex,
                               bool bWarningsBasedOnGauge, bool& bTwentyPercentRule) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.GetDeltaPMin", [&]() -> double {
    const Limits limits = LimitsOf(PhaseLong(ValveRecord(), "alFormulaDeltaP", lPhaseIndex));
    if (limits == Limits::kNone) return 0;
    if (MinimumFromRule(limits)) {
      bTwentyPercentRule = true;
      return TwentyPercentRule(dPress1Pa, bWarningsBasedOnGauge);
    }
    const double dDeltaPMin1 = PhaseDouble(ValveRecord(), "adDeltaPMin1", lPhaseIndex);
    bTwentyPercentRule = false;
    if (!(dPressDiffPa > 0) ||
        PhaseLong(ValveRecord(), "alFormulaKv", lPhaseIndex) != kKvFromPressureDifference) {
      return dDeltaPMin1;
    }
    // The minimum moves from adDeltaPMin1 to adDeltaPMin2 as the Kv rises from adKvMin to adKvMax.
    const double dKvMin = PhaseDouble(ValveRecord(), "adKvMin", lPhaseIndex);
    const double dKvMax = PhaseDouble(ValveRecord(), "adKvMax", lPhaseIndex);
    const double dDeltaPMin2 = PhaseDouble(ValveRecord(), "adDeltaPMin2", lPhaseIndex);
    double dResult = dDeltaPMin1;
    if (Compare().IsDoubleLess(dKv, dKvMin)) {
      dResult = dDeltaPMin1;
    } else if (Compare().IsDoubleGreater(dKv, dKvMax)) {
      dResult = dDeltaPMin2;
    } else {
      dResult = dDeltaPMin1 + kArithmetic.Divide(dDeltaPMin2 - dDeltaPMin1, dKvMax - dKvMin) * (dKv - dKvMin);
    }
    if (Compare().IsDoubleGreater(dPressDiffPa, dResult)) dResult = dPressDiffPa;
    return dResult;
  });
}

void Component::GetDeltaPMinAlerts(double dPress1Pa, double dPress2LoPa, double dPress2HiPa,
                                   double dPressDiffMinPa, std::int32_t lPhaseIndex,
                                   bool bWarningsBasedOnGauge, bool& bAlertPressDiffMin,
                                   bool& bAlertPressDiffMin20Percent, double& dPressDiffMinRequired) {
  bAlertPressDiffMin = false;
  bAlertPressDiffMin20Percent = false;
  const double dLowest = std::min(dPress1Pa - dPress2HiPa, dPress1Pa - dPress2LoPa);
  const double dWorking = dLowest < dPressDiffMinPa ? dPressDiffMinPa : dLowest;
  dPressDiffMinRequired =
      GetDeltaPMin(dPress1Pa, dWorking, 0, lPhaseIndex, bWarningsBasedOnGauge, bAlertPressDiffMin20Percent);
  bAlertPressDiffMin =
      Compare().IsDoubleLess(dWorking, dPressDiffMinRequired) && !bAlertPressDiffMin20Percent;
  bAlertPressDiffMin20Percent =
      bAlertPressDiffMin20Percent && Compare().IsDoubleLess(dLowest, dPressDiffMinRequired);
}

void Component::GetMinMaxPressureDifferenceAlerts(double dPress1LoPa, double dPress1HiPa, double dPress2LoPa,
                                                  double dPress2HiPa, double dPressDiffMinPa,
                                                  double dPressDiffMaxPa, double dOrificeM,
                                                  std::string& sPhase, bool bWarningsBasedOnGauge,
                                                  bool& bAlertPressDiffMin, bool& bAlertPressDiffMin20Percent,
                                                  bool& bAlertPressDiffMax, double& dPressDiffMinRequired,
                                                  double& dPressDiffMaxAllowed) {
  framework::RaisingProcedure(oDebug_.get(), "CompCV.GetMinMaxPressureDifferenceAlerts", [&] {
    if (LongOf(ValveRecord(), "lCompCode") == 0) {
      bAlertPressDiffMin = false;
      bAlertPressDiffMin20Percent = false;
      bAlertPressDiffMax = false;
      dPressDiffMinRequired = 0;
      dPressDiffMaxAllowed = 0;
      return;
    }
    const double dHighest = std::max({dPress1HiPa - dPress2LoPa, dPress1LoPa - dPress2HiPa,
                                      dPress1LoPa - dPress2LoPa, dPress1HiPa - dPress2HiPa});
    const bool bRangeExceeded = Compare().IsDoubleGreater(dHighest, dPressDiffMaxPa);
    const std::int32_t lPhaseIndex = GetPhaseIndex(sPhase);

    bool bLowMinimum = false;
    bool bLowTwentyPercent = false;
    double dLowRequired = 0;
    GetDeltaPMinAlerts(dPress1LoPa, dPress2LoPa, dPress2HiPa, dPressDiffMinPa, lPhaseIndex,
                       bWarningsBasedOnGauge, bLowMinimum, bLowTwentyPercent, dLowRequired);
    GetDeltaPMinAlerts(dPress1HiPa, dPress2LoPa, dPress2HiPa, dPressDiffMinPa, lPhaseIndex,
                       bWarningsBasedOnGauge, bAlertPressDiffMin, bAlertPressDiffMin20Percent,
                       dPressDiffMinRequired);
    if (!bAlertPressDiffMin && !bAlertPressDiffMin20Percent && (bLowMinimum || bLowTwentyPercent)) {
      dPressDiffMinRequired = dLowRequired;
    }
    bAlertPressDiffMin = bAlertPressDiffMin || bLowMinimum;
    bAlertPressDiffMin20Percent = bAlertPressDiffMin20Percent || bLowTwentyPercent;

    double dAdvisedOrificeM = dOrificeM;
    dPressDiffMaxAllowed = GetDeltaPMax(dOrificeM, lPhaseIndex, dAdvisedOrificeM);
    const double dInletAbove = dPress1HiPa - (bWarningsBasedOnGauge ? kAtmospherePa : 0.0);
    bAlertPressDiffMax = Compare().IsDoubleGreater(dPressDiffMaxPa, dPressDiffMaxAllowed) ||
                         Compare().IsDoubleGreater(dInletAbove, dPressDiffMaxAllowed);
    if (!bAlertPressDiffMax && bRangeExceeded) dPressDiffMaxAllowed = dPressDiffMaxPa;
    bAlertPressDiffMax = bAlertPressDiffMax || bRangeExceeded;
  });
}

}  // namespace KVNControlValve2
