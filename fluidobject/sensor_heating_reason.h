#pragma once
// The fluid-property engine refuses a temperature outside a record's range by the temperature it
// was asked for. For the properties the sensor's heating applies to, that is the fluid's temperature
// plus the heating: a temperature the user never typed. The refusal then says so, and names the
// fluid temperature the user may type instead. The same ends are known before any calculation from
// the fluid's records, the method letters and the sensor's heating, by the same reckoning.

#include <cstdint>
#include <string>

#include "fluidobject/fluid_temperature_ends.h"
#include "fluidobject/property_code.h"

namespace KVNFluid2 {
class Component;
}

namespace Oxal3 {

// sReason with lErrorNumber (the engine's error number, its low 16 bits the user error) as the
// engine raised it at the fluid's temperature raised by dDeltaTK kelvin: a temperature-range refusal
// becomes "Temperature at the sensor (<T>) must be less than <max> for fluid property calculation.
// The sensor heats the fluid by <dT> K: type a fluid temperature below <max - dT>." (or greater
// than, above); any other reason, or one without heating, is returned as it is.
std::string WithSensorHeating(const std::string& sReason, std::int32_t lErrorNumber, double dDeltaTK);

// How much the sensor heats the fluid (K), and for which properties: the letters of the heat
// capacity, the viscosity and the thermal conductivity, "T" where the heating applies.
struct SensorHeating {
  double dDeltaTK = 0;
  std::string sInfoDeltaT;
};
// The heating a property is calculated with: the sensor's, where its letter says so, else none.
double HeatingOf(const PropertyRow& row, const SensorHeating& heating);

// The fluid temperatures between which the properties at actual conditions of a fluid calculated
// with the method letters (a fluidset's eight) are calculated at the absolute pressure: those the
// look-up records give (method "D") bound it, each less the heating it is calculated with, and the
// tightest binds. An end is missing where no such property bounds it.
FluidTemperatureEnds ActualTemperatureEnds(KVNFluid2::Component& fluid, const std::string& sMethodLetters,
                                           const SensorHeating& heating, double dPressBara);

}  // namespace Oxal3
