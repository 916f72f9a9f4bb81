#pragma once
// The conversion service's classes, registered for creation by name once in every test program that includes
// this, however many of its files do.

#include "automation/class_registry.h"
#include "conversion/register_classes.h"

namespace KVNMultiFluidDLL::testing {

inline const automation::LinkedLibrary kConversionClasses(&KVNMultiFluidDLL::RegisterClasses);

}  // namespace KVNMultiFluidDLL::testing
