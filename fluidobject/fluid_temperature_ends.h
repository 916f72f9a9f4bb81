#pragma once
// The ends of the fluid temperatures a calculation of a fluid's properties takes at an inlet
// pressure, as they are known before calculating it.

#include <optional>

namespace Oxal3 {

// One end: the record's limit for the property that binds (°C), the sensor's heating of that
// property (K) and the fluid temperature that reaches the limit (°C).
struct FluidTemperatureEnd {
  double dLimitC = 0;
  double dHeatingK = 0;
  double dTypableC = 0;
};

// An end is missing where nothing the program knows bounds it.
struct FluidTemperatureEnds {
  std::optional<FluidTemperatureEnd> lowest;
  std::optional<FluidTemperatureEnd> highest;
};

}  // namespace Oxal3
