#pragma once
// The numbers the flow conversion's formulas, its dispatch and its heat model return; their texts
// are FlowConversion::GetErrorText's.

#include <cstdint>

namespace Oxal3::conversion_error {

constexpr std::int16_t kSuccess = 0;
constexpr std::int16_t kFluidData = 1;
constexpr std::int16_t kNoPositiveFlow = 2;
constexpr std::int16_t kNoPositiveSensorFlow = 4;
constexpr std::int16_t kRoot = 5;
constexpr std::int16_t kRestrictionValue = 6;
constexpr std::int16_t kSpecifiedFactor = 7;
constexpr std::int16_t kReserved = 9;
constexpr std::int16_t kNormFlow = 8;
constexpr std::int16_t kUnexpected = 10;
constexpr std::int16_t kRestrictionR1 = 11;
constexpr std::int16_t kRestrictionR2 = 12;
constexpr std::int16_t kRestrictionR4 = 14;
constexpr std::int16_t kRestrictionMaxFlow = 15;
constexpr std::int16_t kSensorS0 = 20;
constexpr std::int16_t kSensorS1 = 21;
constexpr std::int16_t kSensorS2 = 22;
constexpr std::int16_t kSensorS3 = 23;
constexpr std::int16_t kSensorMaxFlow = 24;
constexpr std::int16_t kNoChange = 30;
constexpr std::int16_t kDiscontinuity = 31;
constexpr std::int16_t kIterationLimit = 32;

}  // namespace Oxal3::conversion_error
