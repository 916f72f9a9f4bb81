/*
 * Turns the service's flow limits into one sensor range and one valve range, puts new bounds into
 * whichever of the two binds, and compares valve limits by relative deviation.
 */
#include "config/capacity_range.h"

#include <algorithm>
#include <cmath>

namespace KVNFluidConfigDLL {

namespace {

bool IsKnown(double dLimit) { return dLimit > 0; }

constexpr double kValveTolerance = 0.05;

}  // namespace

CapacityRange RangeFromServiceLimits(const ServiceFlowLimits& limits) {
  CapacityRange range;
  for (const double dMin : {limits.dMinFlowFluidKgs, limits.dMinFlowLUTKgs}) {
    if (IsKnown(dMin)) range.dRangeMinSensor = std::max(range.dRangeMinSensor, dMin);
  }
  for (const double dMax : {limits.dMaxFlowFluidKgs, limits.dMaxFlowLUTKgs}) {
    if (!IsKnown(dMax)) continue;
    // The first known maximum is taken as it is, because std::min against the initial 0 would
    // leave 0.
    range.dRangeMaxSensor = IsKnown(range.dRangeMaxSensor) ? std::min(range.dRangeMaxSensor, dMax) : dMax;
  }
  range.dRangeMinValve = limits.dMinFlowValveKgs;
  range.dRangeMaxValve = limits.dMaxFlowValveKgs;
  range.sRangeUnit = limits.sMinMaxFlowUnit;
  return range;
}

void ReplaceBindingBounds(CapacityRange& range, double dNewMin, double dNewMax) {
  // With a sensor minimum of 2 and a valve minimum of 3 the valve's is replaced.
  if (range.dRangeMinValve == 0 || range.dRangeMinSensor > range.dRangeMinValve) {
    range.dRangeMinSensor = dNewMin;
  } else {
    range.dRangeMinValve = dNewMin;
  }
  if (range.dRangeMaxValve == 0 || range.dRangeMaxSensor < range.dRangeMaxValve) {
    range.dRangeMaxSensor = dNewMax;
  } else {
    range.dRangeMaxValve = dNewMax;
  }
}

bool ValveLimitDeviates(double dInstrumentValue, double dServiceValue) {
  // The deviation is relative to the instrument's value: 100 against a service value of 106 gives
  // 0.06 and deviates, 104 does not.
  if (dInstrumentValue > 0) return std::abs(1 - dServiceValue / dInstrumentValue) > kValveTolerance;
  return dInstrumentValue != dServiceValue;
}

}  // namespace KVNFluidConfigDLL
