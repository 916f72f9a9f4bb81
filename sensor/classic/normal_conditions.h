#pragma once
// The normal conditions the sensor models refer densities and flows to.

namespace KVNSensor {

inline constexpr double kNormalTemperatureK = 273.15;
inline constexpr double kNormalPressurePa = 101325.0;

}  // namespace KVNSensor
