#pragma once
// The fluid facade's classes, registered for creation by name once in every test program that includes this,
// however many of its files do.

#include "automation/class_registry.h"
#include "fluid/facade/register_classes.h"

namespace KVNFluid::testing {

inline const automation::LinkedLibrary kFluidClasses(&KVNFluid::RegisterClasses);

}  // namespace KVNFluid::testing
