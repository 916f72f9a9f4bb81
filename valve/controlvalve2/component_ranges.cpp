// Calculations over the corners of a temperature interval, an inlet-pressure interval and an
// outlet-pressure interval, whose pressure differences are held within a smallest and a largest:
// the flow range the valve serves at every corner, the largest Kv and the largest orifice a flow
// needs.
#include <string>
#include <vector>

#include "framework/raising_procedure.h"
#include "valve/controlvalve2/component.h"
#include "valve/controlvalve2/library.h"
#include "valve/controlvalve2/not_given.h"
#include "valve/controlvalve2/record_items.h"

namespace KVNControlValve2 {

namespace {

// The interval's ends, or its one value when they are equal.
std::vector<double> Ends(double dLo, double dHi) {
  if (Compare().IsDoubleEqual(dLo, dHi)) return {dLo};
  return {dLo, dHi};
}

}  // namespace

void Component::CheckRangeFit(const Intervals& intervals) {
  if (LongOf(ValveRecord(), "lCompCode") == 0) return;
  const bool bFits =
      Compare().IsDoubleGreaterOrEqual(intervals.dPress1HiPa - intervals.dPress2HiPa,
                                       intervals.dPressDiffMinPa) &&
      Compare().IsDoubleGreaterOrEqual(intervals.dPress1LoPa - intervals.dPress2LoPa,
                                       intervals.dPressDiffMinPa) &&
      Compare().IsDoubleGreaterOrEqual(intervals.dPress1HiPa - intervals.dPress2LoPa,
                                       intervals.dPressDiffMaxPa) &&
      Compare().IsDoubleLessOrEqual(intervals.dPress1LoPa - intervals.dPress2LoPa,
                                    intervals.dPressDiffMaxPa) &&
      Compare().IsDoubleLessOrEqual(intervals.dPress1HiPa - intervals.dPress2HiPa, intervals.dPressDiffMaxPa);
  if (!bFits) {
    Debug().RaiseUserError(kErrRangesDoNotFit, kProductName,
                           "Minimum and/or maximum pressure difference doesn't fit to pressure ranges.");
  }
}

bool Component::CalculateXRange(RangeKind kind, const Intervals& intervals, double dFlowKgs, double dOrificeM,
                                std::string& sPhase, std::string& sCalcInfo, ValveFluid& oFluid,
                                bool bWarningsBasedOnGauge) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.CalculateXRange", [&] {
    // Every corner starts from the calculation letters the caller gave.
    const std::string sCalcInfoGiven = sCalcInfo;
    const std::vector<double> temperatures = Ends(intervals.dTempLoK, intervals.dTempHiK);
    const std::vector<double> inlets = Ends(intervals.dPress1LoPa, intervals.dPress1HiPa);
    const std::vector<double> outlets = Ends(intervals.dPress2LoPa, intervals.dPress2HiPa);
    // With both pressures open the outlet of a corner moves to keep the difference within its limits.
    const bool bAdjustOutlet = inlets.size() == 2 && outlets.size() == 2;
    if (bAdjustOutlet) CheckRangeFit(intervals);

    double dMinFlowKgs = 0;
    double dMaxFlowKgs = 0;
    double dKv = 0;
    double dRangeOrificeM = dOrificeM;
    bool bFirst = true;
    for (const double dTempK : temperatures) {
      for (const double dPress1Pa : inlets) {
        for (double dPress2Pa : outlets) {
          if (bAdjustOutlet) {
            if (dPress1Pa - dPress2Pa < intervals.dPressDiffMinPa)
              dPress2Pa = dPress1Pa - intervals.dPressDiffMinPa;
            if (dPress1Pa - dPress2Pa > intervals.dPressDiffMaxPa)
              dPress2Pa = dPress1Pa - intervals.dPressDiffMaxPa;
          }
          sCalcInfo = sCalcInfoGiven;
          switch (kind) {
            case RangeKind::kFlow:
              CalculateFlow(dTempK, dPress1Pa, dPress2Pa, dOrificeM, sPhase, sCalcInfo, oFluid, true,
                            bWarningsBasedOnGauge);
              if (bFirst) {
                dMinFlowKgs = dMinFlowKgs_;
                dMaxFlowKgs = dMaxFlowKgs_;
                dKv = dKv_;
              } else {
                if (dMinFlowKgs_ > dMinFlowKgs) dMinFlowKgs = dMinFlowKgs_;
                if (dMaxFlowKgs_ < dMaxFlowKgs) dMaxFlowKgs = dMaxFlowKgs_;
              }
              break;
            case RangeKind::kKv:
              dKv_ = CalculateKvUsingFlow(dTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sCalcInfo, oFluid);
              if (bFirst || dKv_ > dKv) dKv = dKv_;
              break;
            case RangeKind::kOrifice:
              dRangeOrificeM_ =
                  CalculateOrifice(dTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sCalcInfo, oFluid);
              if (bFirst || dRangeOrificeM_ > dRangeOrificeM) dRangeOrificeM = dRangeOrificeM_;
              break;
          }
          bFirst = false;
        }
      }
    }
    dMinFlowKgs_ = dMinFlowKgs;
    dMaxFlowKgs_ = dMaxFlowKgs;
    dKv_ = dKv;
    dRangeOrificeM_ = dRangeOrificeM;
    if (dMinFlowKgs_ <= dMaxFlowKgs_) return true;
    Debug().AddWarning(
        kWarnNoCommonFlowRange.lLevel, kWarnNoCommonFlowRange.lNumber,
        "Cannot calculate valve flow range (no overlap using all condition possibilities, in- or "
        "decrease the minimum and/or maximum temperature and/or pressure difference).");
    return false;
  });
}

bool Component::CalculateFlowRange(double dTempLoK, double dTempHiK, double dPress1LoPa, double dPress1HiPa,
                                   double dPress2LoPa, double dPress2HiPa, double dPressDiffMinPa,
                                   double dPressDiffMaxPa, double dOrificeM, std::string& sPhase,
                                   std::string& sCalcInfo, ValveFluid& oFluid, bool bWarningsBasedOnGauge,
                                   double* dMinFlowKgs, double* dMaxFlowKgs) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.CalculateFlowRange", [&] {
    const bool bOverlap =
        CalculateXRange(RangeKind::kFlow,
                        {dTempLoK, dTempHiK, dPress1LoPa, dPress1HiPa, dPress2LoPa, dPress2HiPa,
                         dPressDiffMinPa, dPressDiffMaxPa},
                        kNotGiven, dOrificeM, sPhase, sCalcInfo, oFluid, bWarningsBasedOnGauge);
    if (dMinFlowKgs) *dMinFlowKgs = dMinFlowKgs_;
    if (dMaxFlowKgs) *dMaxFlowKgs = dMaxFlowKgs_;
    return bOverlap;
  });
}

double Component::CalculateKvUsingFlowRange(double dTempLoK, double dTempHiK, double dPress1LoPa,
                                            double dPress1HiPa, double dPress2LoPa, double dPress2HiPa,
                                            double dPressDiffMinPa, double dPressDiffMaxPa, double dFlowKgs,
                                            std::string& sPhase, std::string& sCalcInfo, ValveFluid& oFluid,
                                            bool bWarningsBasedOnGauge) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.CalculateKvUsingFlowRange", [&] {
    CalculateXRange(RangeKind::kKv,
                    {dTempLoK, dTempHiK, dPress1LoPa, dPress1HiPa, dPress2LoPa, dPress2HiPa, dPressDiffMinPa,
                     dPressDiffMaxPa},
                    dFlowKgs, kNotGiven, sPhase, sCalcInfo, oFluid, bWarningsBasedOnGauge);
    return dKv_;
  });
}

double Component::CalculateOrificeRange(double dTempLoK, double dTempHiK, double dPress1LoPa,
                                        double dPress1HiPa, double dPress2LoPa, double dPress2HiPa,
                                        double dPressDiffMinPa, double dPressDiffMaxPa, double dFlowKgs,
                                        std::string& sPhase, std::string& sCalcInfo, ValveFluid& oFluid,
                                        bool bWarningsBasedOnGauge) {
  return framework::RaisingProcedure(oDebug_.get(), "CompCV.CalculateOrificeRange", [&] {
    CalculateXRange(RangeKind::kOrifice,
                    {dTempLoK, dTempHiK, dPress1LoPa, dPress1HiPa, dPress2LoPa, dPress2HiPa, dPressDiffMinPa,
                     dPressDiffMaxPa},
                    dFlowKgs, kNotGiven, sPhase, sCalcInfo, oFluid, bWarningsBasedOnGauge);
    return dRangeOrificeM_;
  });
}

}  // namespace KVNControlValve2
