#pragma once
// What is library-wide in KVNCommonDB2: its framework library object, its product name (the
// source of its user errors) and the numbers of those errors.

#include <cstdint>

#include "framework/library.h"

namespace KVNCommonDB2 {

inline constexpr const char* kProductName = "KVNCommonDB2";
// User errors: a parameter value of a type the library does not take; not logged on.
inline constexpr std::int32_t kErrParameterType = 514;
inline constexpr std::int32_t kErrNotLoggedOn = 515;

framework::Library& ThisLibrary();

}  // namespace KVNCommonDB2
