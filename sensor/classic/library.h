#pragma once
// What is library-wide in KVNSensor: its framework library object (the count of factories and
// their shared general object, its 15-digit comparisons), and the checked sums of its formulas,
// which raise the run-time errors of a division by zero or a power without a real value.

#include "automation/checked_arithmetic.h"
#include "framework/library.h"

namespace KVNSensor {

inline constexpr const char* kProductName = "KVNSensor";

framework::Library& ThisLibrary();

inline constexpr automation::CheckedArithmetic kMath(kProductName);

}  // namespace KVNSensor
