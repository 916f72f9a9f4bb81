#pragma once
// What is library-wide in KVNFluid, the record-style fluid facade: its framework library object.

#include "framework/library.h"

namespace KVNFluid {

inline constexpr const char* kProductName = "KVNFluid";

framework::Library& ThisLibrary();

}  // namespace KVNFluid
