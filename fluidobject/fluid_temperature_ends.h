#pragma once
// The ends of the fluid temperatures a calculation of a fluid's properties takes at an inlet
// pressure, as they are known before calculating it.

#include <optional>
#include <string>

namespace Oxal3 {

// What sets an end: a property's records (less the sensor's heating), the margin below where a pure
// fluid condenses that it is calculated as gas with, the same margin below a mixture's dew point, or
// the instrument's seals; or the seals that withstand the fluid at no temperature at that pressure,
// a highest end below every temperature.
enum class TemperatureBound { kRecords, kGas, kDewPoint, kSeals, kSealsAtNoTemperature };

// One end: the limit of what binds (°C; for records the record's limit for the property), the
// sensor's heating of that property (K) and the fluid temperature that reaches the limit (°C), which
// the calculation takes. sFluid names the fluid the seals bind, a mixture's component.
struct FluidTemperatureEnd {
  double dLimitC = 0;
  double dHeatingK = 0;
  double dTypableC = 0;
  TemperatureBound bound = TemperatureBound::kRecords;
  std::string sFluid = {};
};

// An end is missing where nothing the program knows bounds it.
struct FluidTemperatureEnds {
  std::optional<FluidTemperatureEnd> lowest;
  std::optional<FluidTemperatureEnd> highest;

  // Each end kept where it binds tighter than the one held: a higher lowest, a lower highest.
  void TakeLowest(const FluidTemperatureEnd& end) {
    if (!lowest || end.dTypableC > lowest->dTypableC) lowest = end;
  }
  void TakeHighest(const FluidTemperatureEnd& end) {
    if (!highest || end.dTypableC < highest->dTypableC) highest = end;
  }
};

}  // namespace Oxal3
