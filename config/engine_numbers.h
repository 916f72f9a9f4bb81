#pragma once
// The instrument's words, bits and slots that several files of the engine read or write.

#include <cstdint>

namespace KVNFluidConfigDLL {

// Bit 0 of "FluidSetProperties": the fluidset is enabled.
inline constexpr std::int32_t kEnabled = 1;
// Bit 15 of the formula type: the instrument converts the fluidset itself.
inline constexpr std::int32_t kInInstrumentConversion = 0x8000;
// The formula type is a 16-bit word: the bus may answer 32768 and above as negative numbers.
inline constexpr std::int32_t kWordBits = 0xFFFF;
// The parameter numbers of the fluidset's range method and of its curve's index.
inline constexpr std::int32_t kRangeMethodNr = 343;
inline constexpr std::int32_t kCurveIndexNr = 226;
// The primary fluidset: a prepared fluidset records it as its origin, and a fluidset of this
// number is never converted in the instrument.
inline constexpr std::int32_t kPrimaryFluidNr = 8;
// The controller's modes: set digitally, by the analog input, and idle (disabled), as the program
// holds it in its safe state.
inline constexpr std::int32_t kControlModeDigital = 0;
inline constexpr std::int32_t kControlModeAnalog = 1;
inline constexpr std::int32_t kControlModeIdle = 4;
// What "InitReset" reads while the instrument is still starting up.
inline constexpr std::int32_t kInitResetBooting = 73;
// An instrument given no capacities at all would refuse the fluidset: it gets these placeholders,
// which its own conversion replaces.
inline constexpr double kPlaceholderCapacity = 1;
// Conditions are worked in K and Pa absolute.
inline constexpr double kZeroCelsiusK = 273.15;
inline constexpr double kPaPerBar = 100000.0;

}  // namespace KVNFluidConfigDLL
