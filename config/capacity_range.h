#pragma once
// The flow range that sensor and control valve allow for a converted fluidset, as the engine keeps
// it between a conversion and the editor's reads and adjustments, and the rules that fill and
// narrow it. A valve value of 0 sets no limit.

#include <string>

namespace KVNFluidConfigDLL {

struct CapacityRange {
  std::string sRangeUnit;
  double dRangeMinSensor = 0;
  double dRangeMaxSensor = 0;
  double dRangeMinValve = 0;
  double dRangeMaxValve = 0;
};

// The limits the conversion service leaves after a calculation, in sMinMaxFlowUnit; a limit of 0
// or less is not known.
struct ServiceFlowLimits {
  double dMinFlowFluidKgs = 0;
  double dMaxFlowFluidKgs = 0;
  double dMinFlowLUTKgs = 0;
  double dMaxFlowLUTKgs = 0;
  double dMinFlowValveKgs = 0;
  double dMaxFlowValveKgs = 0;
  std::string sMinMaxFlowUnit;
};

// The sensor range is the overlap of the fluid's range and the calibration curve's range, each
// limit counted only where it is known (also the curve's minimum when the fluid's is not); with
// neither maximum known the maximum is 0. The valve range is the service's as it stands.
CapacityRange RangeFromServiceLimits(const ServiceFlowLimits& limits);

// Puts a new minimum and maximum into the bound that limits the range: the larger minimum and the
// smaller maximum, a valve value of 0 never binding; equal values replace the valve bound.
void ReplaceBindingBounds(CapacityRange& range, double dNewMin, double dNewMax);

// Whether a valve limit the instrument calculated deviates from the service's by more than 5 %;
// an instrument value of 0 or less deviates from any other value.
bool ValveLimitDeviates(double dInstrumentValue, double dServiceValue);

}  // namespace KVNFluidConfigDLL
