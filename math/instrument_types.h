#pragma once
// The kinds of reference instrument (a measurement's lInstrumentType) that each calculation of this
// library accepts, and the user error of a kind (or a unit) it does not know.

#include <algorithm>
#include <array>
#include <cstdint>

#include "diagnostics/application.h"

namespace KVNMath {

// User error of an instrument type or volume-flow unit a calculation does not know.
inline constexpr std::int32_t kUnknownInput = 1902;

// Volume flows whose normal volume flow is computed.
inline constexpr std::array<std::int32_t, 3> kNormalFlowTypes{10, 11, 14};
// Volume flows the reference mass flow converts with the calibration fluid.
inline constexpr std::array<std::int32_t, 4> kVolumeFlowTypes{10, 11, 14, 24};
// Measured mass flows, taken as they are.
inline constexpr std::array<std::int32_t, 10> kMassFlowTypes{6, 7, 8, 9, 25, 26, 27, 29, 30, 31};

template <std::size_t N>
bool IsOneOf(std::int32_t lInstrumentType, const std::array<std::int32_t, N>& types) {
  return std::find(types.begin(), types.end(), lInstrumentType) != types.end();
}

// User error 1902 "Unknown instrumenttype [<type>]".
[[noreturn]] void RaiseUnknownInstrumentType(KVNDebugDLL::Application& oDebug, std::int32_t lInstrumentType);

}  // namespace KVNMath
