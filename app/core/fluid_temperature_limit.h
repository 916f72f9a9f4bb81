#pragma once
// A temperature limit of a fluid, known before calculating it or named by a calculation that
// refused a temperature beyond it, and what sets it.

#include <string>

#include "app/core/calculation_refusal.h"

namespace Mervane {

// What sets a fluid's temperature limit: its properties' records, less the sensor's heating; the
// margin below where a pure fluid condenses, or below a mixture's dew point, that it is calculated as
// gas with; the instrument's seals; the seals that withstand the fluid at no temperature at that
// pressure, which take none.
enum class FluidLimitBound { kRecords, kGas, kDewPoint, kSeals, kSealsAtNoTemperature };

// The fluid temperature the chosen fluid's calculation takes up to (or from), both inclusive, for
// that fluid at that inlet pressure, known before calculating it or named by the calculation when it
// refused one beyond. sBoundFluid names the fluid the seals bind (a mixture's component).
struct FluidTemperatureLimit {
  std::string sFluid;
  double dPupBara = 0;
  SensorTemperatureLimit limit;
  FluidLimitBound bound = FluidLimitBound::kRecords;
  std::string sBoundFluid = {};
};

}  // namespace Mervane
