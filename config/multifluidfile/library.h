#pragma once
// What is library-wide in the fluidset file component: its framework library object and its name
// as errors give it.

#include "framework/library.h"

namespace KVNMultiFluidFile {

inline constexpr const char* kDeliverable = "KVNMultiFluidFile";

framework::Library& ThisLibrary();

}  // namespace KVNMultiFluidFile
