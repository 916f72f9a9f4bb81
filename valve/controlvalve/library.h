#pragma once
// What is library-wide in KVNControlValve: its framework library object (the count of factories
// and their shared general object), its comparisons of Doubles rounded to 15 digits, and VB's
// checked arithmetic, which raises a division by zero or a root of a negative number as a run-time
// error instead of going on with an infinity or a NaN.

#include "automation/checked_arithmetic.h"
#include "framework/library.h"
#include "framework/mod_main.h"

namespace KVNControlValve {

inline constexpr const char* kProductName = "KVNControlValve";

inline constexpr automation::CheckedArithmetic kMath(kProductName);

framework::Library& ThisLibrary();

const framework::modMain& Compare();

}  // namespace KVNControlValve
