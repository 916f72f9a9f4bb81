#pragma once
// The numbers of the valve's equations, shared by the flow, Kv, orifice and pressure calculations:
// Kv in m3/h, pressures in Pa, mass flows in kg/s, diameters in m, and the Kv formula codes
// (alFormulaKv) that say how a valve's Kv follows.

#include <cstdint>

#include "valve/common/equations.h"

namespace KVNControlValve2 {

using valve::kCriticalGas;
using valve::kLiquid;
using valve::kOrificeKvDiameterM;
using valve::kSecondsPerHour;
using valve::kSubcriticalGas;
using valve::OrificeKv;

inline constexpr std::int32_t kKvFromOrifice = 1;
inline constexpr std::int32_t kKvFromPressureDifference = 2;
inline constexpr std::int32_t kKvOfTheValve = 3;
inline constexpr std::int32_t kKvWithoutOrifice = 4;

// The orifice markers: not given, and no orifice at all (a valve whose Kv is its own).
inline constexpr double kOrificeNotGiven = -1;
inline constexpr double kNoOrifice = -2;

}  // namespace KVNControlValve2
