// The calculation frame every member runs first: the given conditions, the pressures against the
// valve assembly's limits, then the fluid properties; and the Kv and flow checks of the formulas.
#include <string>

#include "valve/common/tagged_text.h"
#include "valve/controlvalve/component.h"
#include "valve/controlvalve/library.h"
#include "valve/controlvalve/not_given.h"

namespace KVNControlValve {

namespace {

// An inlet or outlet pressure of 0 is taken as this much, so the fluid can still be asked.
constexpr double kZeroPressurePa = 0.1;
constexpr double kTwentyPercent = 0.2;

bool IsGiven(double dValue) { return dValue != kNotGiven; }

}  // namespace

std::string Component::InitializeCalculation(double dTempK, double dPress1Pa, double dPress2Pa,
                                             double dFlowKgs, std::string& sCalcInfo,
                                             KVNFluid::Component* oFluid, std::string& sWarning,
                                             std::string& sIgnorableWarning, double& dOrificeMtr) {
  return Procedure("CompCV", "InitializeCalculation", [&](std::string& sText) {
    dMaxFlowKgs_ = -1;
    dMinFlowKgs_ = -1;
    const int lGiven = static_cast<int>(IsGiven(dPress1Pa)) + static_cast<int>(IsGiven(dPress2Pa)) +
                       static_cast<int>(IsGiven(dFlowKgs));
    if (lGiven < 2) StoreWarning(1, sWarning, sIgnorableWarning, "Unknown valve calculation");
    if (dTempK <= 0) {
      StoreWarning(1, sWarning, sIgnorableWarning,
                   "Temperature is equal or less than " + valve::ValueWithUnit(0, valve::kUnitKelvin));
    }
    if (dFlowKgs < 0 && IsGiven(dFlowKgs)) {
      StoreWarning(1, sWarning, sIgnorableWarning,
                   "Flow is less than " + valve::ValueWithUnit(0, valve::kUnitMassFlow));
    }
    if (sWarning.empty())
      sText = CheckPressures(dPress1Pa, dPress2Pa, sWarning, sIgnorableWarning, dOrificeMtr);
    if (sText.empty() && sWarning.empty()) {
      sText = CalcFluidProps(dTempK, dPress1Pa, dPress2Pa, sCalcInfo, oFluid, sWarning, sIgnorableWarning);
    }
  });
}

std::string Component::CheckPressures(double dPress1Pa, double dPress2Pa, std::string& sWarning,
                                      std::string& sIgnorableWarning, double& dOrificeMtr) {
  return Procedure("CompCV", "CheckPressures", [&](std::string& sText) {
    const framework::modMain& compare = Compare();
    const auto checkPositive = [&](double& dPressPa, const char* sWhich) {
      if (!sWarning.empty()) return;
      if (compare.IsDoubleEqual(dPressPa, 0)) dPressPa = kZeroPressurePa;
      if (IsGiven(dPressPa) && compare.IsDoubleLess(dPressPa, 0)) {
        StoreWarning(1, sWarning, sIgnorableWarning,
                     std::string("Valve pressure ") + sWhich + " is equal or less than " +
                         valve::ValueWithUnit(0, valve::kUnitAbsolutePressure));
      }
    };
    checkPositive(dPress1Pa, "inlet");
    const double dP1Max = RecordDouble("dP1Max");
    if (sWarning.empty() && compare.IsDoubleGreater(dPress1Pa, dP1Max)) {
      StoreWarning(2, sWarning, sIgnorableWarning,
                   "Valve pressure inlet is greater than the maximum (" +
                       valve::ValueWithUnit(dP1Max, valve::kUnitAbsolutePressure) + ")");
    }
    checkPositive(dPress2Pa, "outlet");
    if (!sWarning.empty()) return;
    const bool bBothGiven = IsGiven(dPress1Pa) && IsGiven(dPress2Pa);
    const double dDifferencePa = bBothGiven ? compare.DoubleDifference(dPress1Pa, dPress2Pa) : kNotGiven;

    const std::int32_t lFormulaDeltaP = RecordLong("lFormulaDeltaP");
    const bool bOrificeLimits = lFormulaDeltaP == 1 || lFormulaDeltaP == 4;
    if (compare.IsDoubleEqual(dOrificeMtr, 0)) {
      dOrificeMtr = RecordDouble("dD1min");
      if (bOrificeLimits) {
        StoreWarning(2, sWarning, sIgnorableWarning,
                     "Orifice diameter is set to minimum value (" +
                         valve::ValueWithUnit(dOrificeMtr, valve::kUnitMetre) + ")");
      }
    }
    if (lFormulaDeltaP == 1 || lFormulaDeltaP == 2) dDeltaPMinPa_ = kTwentyPercent * dPress1Pa;
    if (lFormulaDeltaP == 3 || lFormulaDeltaP == 4) dDeltaPMinPa_ = RecordDouble("dDeltaPMin1");
    double dDeltaPMaxPa = 0;
    if (bOrificeLimits && compare.IsDoubleGreater(dOrificeMtr, 0)) {
      sText =
          oValveAssyApp_->GetDeltaPMax(dOrificeMtr, oValveAssy_, dDeltaPMaxPa, sWarning, sIgnorableWarning);
    } else if (lFormulaDeltaP == 2 || lFormulaDeltaP == 3) {
      dDeltaPMaxPa = RecordDouble("dDeltaPMax");
    }
    if (!sText.empty() || !sWarning.empty() || !bBothGiven) return;
    if (compare.IsDoubleLess(dDifferencePa, 0)) {
      StoreWarning(1, sWarning, sIgnorableWarning,
                   "Valve delta pressure (inlet-outlet) is equal or less than " +
                       valve::ValueWithUnit(0, valve::kUnitPressureDifference));
    }
    if (compare.IsDoubleLess(dDifferencePa, dDeltaPMinPa_)) {
      StoreWarning(2, sWarning, sIgnorableWarning,
                   "Valve delta pressure (inlet-outlet) is less than the minimum (" +
                       valve::ValueWithUnit(dDeltaPMinPa_, valve::kUnitPressureDifference) + ")");
    }
    if (compare.IsDoubleGreater(dDifferencePa, dDeltaPMaxPa) && compare.IsDoubleGreater(dDeltaPMaxPa, 0)) {
      StoreWarning(2, sWarning, sIgnorableWarning,
                   "Valve delta pressure (inlet-outlet) is greater than the maximum (" +
                       valve::ValueWithUnit(dDeltaPMaxPa, valve::kUnitPressureDifference) + ")");
    }
  });
}

void Component::CheckKvMinMax(double dKvMin, double dKvMax, std::string& sWarning,
                              std::string& sIgnorableWarning) const {
  if (dKv_ < dKvMin) {
    StoreWarning(2, sWarning, sIgnorableWarning,
                 "Kv (" + valve::ValueTag(dKv_) + ") is less than the minimum value (" +
                     valve::ValueTag(dKvMin) + ")");
  }
  if (dKv_ > dKvMax) {
    StoreWarning(2, sWarning, sIgnorableWarning,
                 "Kv (" + valve::ValueTag(dKv_) + ") is greater than the maximum value (" +
                     valve::ValueTag(dKvMax) + ")");
  }
}

std::string Component::CheckFlow(double dFlowKgs, double dMinFlowKgs, double dMaxFlowKgs,
                                 std::string& sWarning, std::string& sIgnorableWarning) {
  return Procedure("Component", "CheckFlow", [&](std::string&) {
    if (!sWarning.empty()) return;
    const std::string sFlow = "Mass flow (" + valve::ValueWithUnit(dFlowKgs, valve::kUnitMassFlow) + ") ";
    if (Compare().IsDoubleGreater(dFlowKgs, dMaxFlowKgs)) {
      StoreWarning(1, sWarning, sIgnorableWarning,
                   sFlow + "is greater than the maximum mass flow valve (" +
                       valve::ValueWithUnit(dMaxFlowKgs, valve::kUnitMassFlow) + ")");
    } else if (Compare().IsDoubleLess(dFlowKgs, dMinFlowKgs)) {
      StoreWarning(1, sWarning, sIgnorableWarning,
                   sFlow + "is lower than the minimum mass flow valve (" +
                       valve::ValueWithUnit(dMinFlowKgs, valve::kUnitMassFlow) + ")");
    }
  });
}

}  // namespace KVNControlValve
