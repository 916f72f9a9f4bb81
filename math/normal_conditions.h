#pragma once
// The normal temperature flows are converted to and from.

namespace KVNMath {

inline constexpr double kNormalTemperatureK = 273.15;

}  // namespace KVNMath
