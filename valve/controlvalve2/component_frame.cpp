// The preparation every calculation starts with, and the three calculations of flow and Kv.
#include <functional>

#include "framework/raising_procedure.h"
#include "valve/common/tagged_text.h"
#include "valve/controlvalve2/component.h"
#include "valve/controlvalve2/library.h"
#include "valve/controlvalve2/not_given.h"
#include "valve/controlvalve2/record_items.h"

namespace KVNControlValve2 {

namespace {

// Pressures from 0 up to this are taken as this by the checks and the fluid step.
constexpr double kPressureFloorPa = 0.1;

double Floored(double dPressPa) {
  return Compare().IsDoubleGreaterOrEqual(dPressPa, 0) && Compare().IsDoubleLess(dPressPa, kPressureFloorPa)
             ? kPressureFloorPa
             : dPressPa;
}

}  // namespace

void Component::CheckPressures(double dPress1Pa, double dPress2Pa) {
  framework::RaisingProcedure(oDebug_.get(), "CompCV.CheckPressures", [&] {
    if (LongOf(ValveRecord(), "lCompCode") == 0) return;
    if (dPress1Pa != kNotGiven && Compare().IsDoubleLess(dPress1Pa, 0)) {
      Debug().RaiseUserError(kErrInletPressure, kProductName,
                             "Valve inlet pressure cannot be equal or less than " +
                                 valve::ValueWithUnit(0, valve::kUnitAbsolutePressure));
    }
    if (dPress2Pa != kNotGiven && Compare().IsDoubleLess(dPress2Pa, 0)) {
      Debug().RaiseUserError(kErrOutletPressure, kProductName,
                             "Valve outlet pressure cannot be equal or less than " +
                                 valve::ValueWithUnit(0, valve::kUnitAbsolutePressure));
    }
    if (dPress1Pa == kNotGiven || dPress2Pa == kNotGiven) return;
    const double dDifferencePa = Compare().DoubleDifference(dPress1Pa, dPress2Pa);
    if (dDifferencePa <= 0) {
      Debug().RaiseUserError(kErrPressureDifference, kProductName,
                             "Valve pressure difference (inlet-outlet = " +
                                 valve::ValueWithUnit(dDifferencePa, valve::kUnitPressureDifference) +
                                 ") cannot be equal or less than " +
                                 valve::ValueWithUnit(0, valve::kUnitPressureDifference));
    }
  });
}

void Component::InitializeCalculation(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgs,
                                      std::string& sPhase, std::string& sCalcInfo, std::int32_t& lPhaseIndex,
                                      ValveFluid& oFluid) {
  framework::RaisingProcedure(oDebug_.get(), "CompCV.InitializeCalculation", [&] {
    dMaxFlowKgs_ = -1;
    dMinFlowKgs_ = -1;
    const int nGiven = (dPress1Pa != kNotGiven) + (dPress2Pa != kNotGiven) + (dFlowKgs != kNotGiven);
    if (nGiven < 2) Debug().RaiseUserError(kErrUnknownCalculation, kProductName, "Unknown valve calculation");
    if (!(dTempK > 0)) {
      Debug().RaiseUserError(
          kErrTemperature, kProductName,
          "Temperature is equal or less than " + valve::ValueWithUnit(0, valve::kUnitKelvin));
    }
    if (dFlowKgs != kNotGiven && dFlowKgs < 0) {
      Debug().RaiseUserError(kErrFlow, kProductName,
                             "Flow is less than " + valve::ValueWithUnit(0, valve::kUnitMassFlow));
    }
    const double dPress1FlooredPa = Floored(dPress1Pa);
    const double dPress2FlooredPa = Floored(dPress2Pa);
    CheckPressures(dPress1FlooredPa, dPress2FlooredPa);
    CalcFluidProps(dTempK, dPress1FlooredPa, dPress2FlooredPa, sPhase, sCalcInfo, lPhaseIndex, oFluid);
  });
}

double Component::CalculateFlow(double dTempK, double dPress1Pa, double dPress2Pa, double dOrificeM,
                                std::string& sPhase, std::string& sCalcInfo, ValveFluid& oFluid,
                                bool bLimitToKvMax, bool bWarningsBasedOnGauge) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.CalculateFlow", [&] {
    dKv_ = -1;
    std::int32_t lPhaseIndex = 0;
    InitializeCalculation(dTempK, dPress1Pa, dPress2Pa, kNotGiven, sPhase, sCalcInfo, lPhaseIndex, oFluid);
    const double dKv = CalcKvBasedOnOrifice(dPress1Pa, dPress2Pa, dOrificeM, lPhaseIndex, bLimitToKvMax);
    double dMinimumKv = -1;
    const double dFlowKgs =
        CalcFlowBasedOnKv(dTempK, dPress1Pa, dPress2Pa, dKv, dOrificeM, lPhaseIndex, dMinimumKv);
    dKv_ = dKv;
    Check(dPress1Pa, dPress2Pa, dFlowKgs, dOrificeM, lPhaseIndex, dKv, dMinimumKv, true,
          bWarningsBasedOnGauge);
    return dFlowKgs;
  });
}

double Component::CalculateKv(const std::string& sProcedure, double dTempK, double dPress1Pa,
                              double dPress2Pa, double dFlowKgs, double dOrificeM, std::string& sPhase,
                              std::string& sCalcInfo, ValveFluid& oFluid,
                              const std::function<double(std::int32_t)>& kvAtPhase) {
  return framework::RaisingProcedure(oDebug_.get(), sProcedure, [&] {
    dAdvisedOrificeM_ = -1;
    dMinFlowKgs_ = -1;
    dMaxFlowKgs_ = -1;
    std::int32_t lPhaseIndex = 0;
    InitializeCalculation(dTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sCalcInfo, lPhaseIndex, oFluid);
    const double dKv = kvAtPhase(lPhaseIndex);
    dKv_ = dKv;
    Check(dPress1Pa, dPress2Pa, dFlowKgs, dOrificeM, lPhaseIndex, dKv, -1, false, false);
    return dKv;
  });
}

double Component::CalculateKvUsingFlow(double dTempK, double dPress1Pa, double dPress2Pa, double dFlowKgs,
                                       std::string& sPhase, std::string& sCalcInfo, ValveFluid& oFluid) {
  return CalculateKv("CompCV.CalculateKvUsingFlow", dTempK, dPress1Pa, dPress2Pa, dFlowKgs, kNotGiven, sPhase,
                     sCalcInfo, oFluid, [&](std::int32_t lPhaseIndex) {
                       return CalcKvBasedOnFlow(dTempK, dPress1Pa, dPress2Pa, dFlowKgs, lPhaseIndex);
                     });
}

double Component::CalculateKvUsingOrifice(double dTempK, double dPress1Pa, double dPress2Pa, double dOrificeM,
                                          std::string& sPhase, std::string& sCalcInfo, ValveFluid& oFluid) {
  return CalculateKv("CompCV.CalculateKvUsingOrifice", dTempK, dPress1Pa, dPress2Pa, kNotGiven, dOrificeM,
                     sPhase, sCalcInfo, oFluid, [&](std::int32_t lPhaseIndex) {
                       return CalcKvBasedOnOrifice(dPress1Pa, dPress2Pa, dOrificeM, lPhaseIndex, false);
                     });
}

}  // namespace KVNControlValve2
