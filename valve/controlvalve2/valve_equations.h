#pragma once
// The numbers of the valve's equations, shared by the flow, Kv, orifice and pressure calculations:
// Kv in m3/h, pressures in Pa, mass flows in kg/s, diameters in m, and the Kv formula codes
// (alFormulaKv) that say how a valve's Kv follows.

#include <cmath>
#include <cstdint>

namespace KVNControlValve2 {

inline constexpr double kSecondsPerHour = 3600.0;
// Kv of an orifice: (d / kOrificeKvDiameterM)^2.
inline constexpr double kOrificeKvDiameterM = 0.0076;
// The gas equation below and above the critical pressure ratio (the two meet at p2 = p1 / 2).
inline constexpr double kSubcriticalGas = 0.00514;
inline constexpr double kCriticalGas = 0.00257;
inline constexpr double kLiquid = 0.01;

inline constexpr std::int32_t kKvFromOrifice = 1;
inline constexpr std::int32_t kKvFromPressureDifference = 2;
inline constexpr std::int32_t kKvOfTheValve = 3;
inline constexpr std::int32_t kKvWithoutOrifice = 4;

// The orifice markers: not given, and no orifice at all (a valve whose Kv is its own).
inline constexpr double kOrificeNotGiven = -1;
inline constexpr double kNoOrifice = -2;

inline double OrificeKv(double dOrificeM) { return std::pow(dOrificeM / kOrificeKvDiameterM, 2); }

}  // namespace KVNControlValve2
