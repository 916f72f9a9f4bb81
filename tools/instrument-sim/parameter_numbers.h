#pragma once
// The parameter numbers, bits and addresses that several parts of the simulator share.

#include <cstdint>

namespace instrument_sim {

// The formula type; its bit 15 says the instrument converts the fluidset itself.
inline constexpr std::int32_t kFormulaTypeNr = 249;
inline constexpr std::int32_t kCapUnitNameNr = 129;
inline constexpr std::int32_t kCapUnitTypeNameNr = 244;
inline constexpr std::int32_t kCapUnitTypeDensityNr = 170;
// Bit 15 of the formula type: the instrument converts the fluidset itself.
inline constexpr std::int64_t kOwnConversionBit = 0x8000;
inline constexpr std::uint8_t kHighestNodeAddress = 125;

}  // namespace instrument_sim
