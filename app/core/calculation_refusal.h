#pragma once
// Whether an error text of the engine's fluidset conversion is the engine's own message about what
// the user chose (a fluid whose properties cannot be had at the conditions, a condition outside a
// formula's range) or the report of a procedure that failed unexpectedly. A procedure's report
// begins with its source: "Module.Procedure:" on a line of its own (the text of a failed
// procedure), or "Class.Procedure: " before the description (a raised error the engine logged).
// The engine's messages to the user are sentences of their own.

#include <optional>
#include <string>
#include <string_view>

namespace Mervane {

bool IsMessageToTheUser(std::string_view sError);

// A refusal of the temperature at the sensor names the fluid temperature to type instead ("type a
// fluid temperature below <value>333.15</value> <unit>K</unit>."). Where no temperature the box takes
// (dMinC to dMaxC °C) lies on that side, the refusal says so instead of naming one the box refuses:
// "no temperature the box takes (0 - 70 °C) can be calculated." Other texts are returned as they are.
std::string WithTypableTemperature(const std::string& sRefusal, double dMinC, double dMaxC);

// What a refusal of the temperature at the sensor tells of the fluid: the sensor's limit for its
// property calculation (°C), how much the sensor heats it (K) and the fluid temperature to type
// instead (°C), below that (bBelow) or above it.
struct SensorTemperatureLimit {
  bool bBelow = true;
  double dSensorLimitC = 0;
  double dHeatingK = 0;
  double dTypableC = 0;
};
// None for a text that is no such refusal.
std::optional<SensorTemperatureLimit> SensorTemperatureLimitOf(const std::string& sRefusal);

}  // namespace Mervane
