#pragma once
// What this library's errors carry as their source: its product name, as user errors name it and
// as VB names the project of the code that failed.

#include <string_view>

#include "automation/checked_arithmetic.h"
#include "framework/library.h"

namespace KVNMath {

inline constexpr std::string_view kSource = "KVNMath";

// VB's arithmetic, which raises where C++ would go on with an infinity or a wrapped Integer.
inline constexpr automation::CheckedArithmetic kArithmetic{kSource};

// The library's framework object: its version texts and the count of its live Applications.
framework::Library& ThisLibrary();

}  // namespace KVNMath
