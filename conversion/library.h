#pragma once
// What is library-wide in the conversion service: its framework library object (the count of
// live Application objects and their shared general object) and its name as errors give it.

#include "framework/library.h"

namespace KVNMultiFluidDLL {

inline constexpr const char* kDeliverable = "KVNMultiFluidDLL";

framework::Library& ThisLibrary();

}  // namespace KVNMultiFluidDLL
