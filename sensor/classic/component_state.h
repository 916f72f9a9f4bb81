#pragma once
// The state of one run of the classic sensor component's solver; every run starts from zero.

#include <cstdint>
#include <string>

#include "sensor/classic/component.h"

namespace KVNSensor {

struct Component::SolverState {
  double dFlowPrevious = 0;
  double dFlowCurrent = 0;
  double dPressPrevious = 0;
  double dPressCurrent = 0;
  // The inlet pressure is still sought.
  bool bSearch = false;
  std::int32_t lPasses = 0;
  // What the run's own steps report before it is passed on to the caller.
  std::string sWarning;
  std::string sIgnorableWarning;
  // The fluid at the current pass: normal density for a gas, density at the inlet for a liquid.
  double dDensity = 0;
  double dViscosity = 0;
  std::string sPhase;
};

}  // namespace KVNSensor
