#pragma once
// The method numbers, phases and arithmetic that several files of the conversion service share.

#include <cstdint>

#include "automation/checked_arithmetic.h"
#include "conversion/library.h"
#include "fluidobject/kvn_events.h"

namespace KVNMultiFluidDLL {

inline constexpr std::int32_t kLookUpTableMethod = 999;
// A table the sensor model calculates outside a calibration.
inline constexpr std::int32_t kCalculatedTableMethod = 997;
// Calibrated against the maximum capacity rather than the capacity.
inline constexpr std::int32_t kMaximumCapacityMethod = 1;
inline constexpr std::int32_t kValveRange = 4;
inline constexpr std::int32_t kGasPhase = 1;
// Any unit; the Unit object finds the record by the unit's name.
inline constexpr auto kAnyUnitType = static_cast<Oxal3::untUnitType>(7);
inline constexpr double kPaPerBar = 100000;
inline constexpr automation::CheckedArithmetic kArithmetic{kDeliverable};
inline constexpr automation::CheckedArithmetic kVb{"clsCalculations"};

}  // namespace KVNMultiFluidDLL
