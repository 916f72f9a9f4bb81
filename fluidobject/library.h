#pragma once
// What is library-wide in the fluid-object component (oxal3): its framework library object, whose
// last Application releases the component's shared collections.

#include "framework/library.h"

namespace Oxal3 {

inline constexpr const char* kDeliverable = "oxal3";

framework::Library& ThisLibrary();

}  // namespace Oxal3
