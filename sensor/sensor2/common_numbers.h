#pragma once
// The conditions, codes and steps that several files of the sensor models share.

#include <cstddef>
#include <cstdint>

namespace KVNSensor2 {

inline constexpr double kNormalTempK = 273.15;
inline constexpr double kNormalPressPa = 101325.0;
inline constexpr std::size_t kNormalDensityLetter = 7;
inline constexpr std::int32_t kSensorOnly = 67;
inline constexpr double kFirstStep = 1.02;
inline constexpr std::int16_t kSuccess = 0;
inline constexpr std::int16_t kNegativeFlow = 2;
inline constexpr const char* kStandardCalcInfo = "QQQQQQQQ";

}  // namespace KVNSensor2
