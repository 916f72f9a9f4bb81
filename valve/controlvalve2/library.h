#pragma once
// What is library-wide in KVNControlValve2: its framework library object, its product name (the
// source of its user errors), the numbers of its user errors and warnings, and the tolerant
// comparisons of its framework build.

#include <cstdint>

#include "automation/checked_arithmetic.h"
#include "framework/library.h"
#include "framework/mod_main.h"

namespace KVNControlValve2 {

inline constexpr const char* kProductName = "KVNControlValve2";

// VB's arithmetic, which raises "Division by zero" where C++ would go on with an infinity.
inline constexpr automation::CheckedArithmetic kArithmetic{"KVNControlValve2"};

// User errors (source kProductName).
inline constexpr std::int32_t kErrCannotCalculate = 800;
inline constexpr std::int32_t kErrNoPressureDifference = 801;
inline constexpr std::int32_t kErrUnknownCalculation = 802;
inline constexpr std::int32_t kErrTemperature = 803;
inline constexpr std::int32_t kErrFlow = 804;
inline constexpr std::int32_t kErrInletPressure = 805;
inline constexpr std::int32_t kErrOutletPressure = 806;
inline constexpr std::int32_t kErrPressureDifference = 807;
inline constexpr std::int32_t kErrPhaseMismatch = 808;
inline constexpr std::int32_t kErrNormalDensity = 809;
inline constexpr std::int32_t kErrDensityPressure = 810;
inline constexpr std::int32_t kErrDensity = 811;
inline constexpr std::int32_t kErrViscosity = 812;
// Also the number of the warning that a liquid is too viscous.
inline constexpr std::int32_t kErrViscosityTooHigh = 813;
inline constexpr std::int32_t kErrViscosityNeeded = 814;
inline constexpr std::int32_t kErrNoChangeInFlow = 815;
inline constexpr std::int32_t kErrMaxIterations = 816;
inline constexpr std::int32_t kErrUnknownKvFormula = 817;
inline constexpr std::int32_t kErrUndecidedCritical = 818;
inline constexpr std::int32_t kErrNoMaximumPressureDrop = 819;
inline constexpr std::int32_t kErrKvNotPositive = 820;
inline constexpr std::int32_t kErrNoOrifices = 821;
inline constexpr std::int32_t kErrOverCritical = 822;
inline constexpr std::int32_t kErrRangesDoNotFit = 823;

// Warnings: level and number.
struct WarningId {
  std::int32_t lLevel;
  std::int32_t lNumber;
};
inline constexpr WarningId kWarnMinimumOrificeUsed{0, 808};
inline constexpr WarningId kWarnOrificeTooLarge{0, 809};
inline constexpr WarningId kWarnLargestOrificeUsed{0, 810};
inline constexpr WarningId kWarnPracticalRuleUsed{1, 802};
inline constexpr WarningId kWarnPracticalRuleViolated{1, 811};
inline constexpr WarningId kWarnNoCommonFlowRange{0, 822};

framework::Library& ThisLibrary();

// The tolerant Double comparisons of this library (differences below 3e-9 count as 0).
const framework::modMain& Compare();

}  // namespace KVNControlValve2
