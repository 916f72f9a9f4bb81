#pragma once
// Where the fluid-property library calls a fluid gas, below its critical temperature or above it:
// the states a gas-phase record may hold. Below the critical temperature a pure fluid is gas up to
// its vapour pressure and a mixture up to its dew pressure.

#include <map>
#include <vector>

#include "platform/pelorix/fluid.h"

namespace lookup_fluids {

class GasRegion {
 public:
  // Pressures between dFloorPa and dCeilingPa are asked about.
  GasRegion(const pelorix::Fluid& fluid, double dFloorPa, double dCeilingPa)
      : fluid_(fluid), dFloorPa_(dFloorPa), dCeilingPa_(dCeilingPa) {}

  bool Holds(double dTempK, double dPressPa) const;
  // The highest pressure up to the ceiling at which the fluid is gas at every one of the
  // temperatures; 0 where it is not gas at some of them even at the floor.
  double HighestPressPa(const std::vector<double>& temperaturesK);

 private:
  double HighestPressAtPa(double dTempK);

  const pelorix::Fluid& fluid_;
  double dFloorPa_;
  double dCeilingPa_;
  std::map<double, double> highestPressPa_;  // by temperature
};

}  // namespace lookup_fluids
