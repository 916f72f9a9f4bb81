#pragma once
// What a component offers for the heat a flow of the fluid carries: besides the flow properties,
// its heat capacity and thermal conductivity, asked and answered as those are.

#include <string>

#include "fluid/engine/flow_fluid.h"

namespace KVNFluid2 {

class ThermalFluid : public FlowFluid {
 public:
  virtual double CalculateHeatCapJkgK(double dTempK, double dPressPa, std::string& sMethod,
                                      std::string& sPhase) = 0;
  virtual double CalculateThermCondWmK(double dTempK, double dPressPa, std::string& sMethod,
                                       std::string& sPhase) = 0;
};

}  // namespace KVNFluid2
