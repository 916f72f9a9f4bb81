#pragma once
// The fluid-property engine refuses a temperature outside a record's range by the temperature it
// was asked for. For the properties the sensor's heating applies to, that is the fluid's temperature
// plus the heating: a temperature the user never typed. The refusal then says so, and names the
// fluid temperature the user may type instead.

#include <cstdint>
#include <string>

namespace Oxal3 {

// sReason with lErrorNumber (the engine's error number, its low 16 bits the user error) as the
// engine raised it at the fluid's temperature raised by dDeltaTK kelvin: a temperature-range refusal
// becomes "Temperature at the sensor (<T>) must be less than <max> for fluid property calculation.
// The sensor heats the fluid by <dT> K: type a fluid temperature below <max - dT>." (or greater
// than, above); any other reason, or one without heating, is returned as it is.
std::string WithSensorHeating(const std::string& sReason, std::int32_t lErrorNumber, double dDeltaTK);

}  // namespace Oxal3
