#pragma once
// The configuration engine's classes, registered for creation by name once in every test program that
// includes this, however many of its files do.

#include "automation/class_registry.h"
#include "config/register_classes.h"

namespace KVNFluidConfigDLL::testing {

inline const automation::LinkedLibrary kConfigClasses(&KVNFluidConfigDLL::RegisterClasses);

}  // namespace KVNFluidConfigDLL::testing
