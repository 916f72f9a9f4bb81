#pragma once
// What is library-wide in the configuration engine: its framework library object (the count of
// live engines and their shared general object) and its name as errors give it.

#include "framework/library.h"

namespace KVNFluidConfigDLL {

inline constexpr const char* kDeliverable = "KVNFluidConfigDLL";

framework::Library& ThisLibrary();

}  // namespace KVNFluidConfigDLL
