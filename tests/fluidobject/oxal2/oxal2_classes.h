#pragma once
// The fluid objects' classes, registered for creation by name once in every test program that includes this,
// however many of its files do.

#include "automation/class_registry.h"
#include "fluidobject/oxal2/register_classes.h"

namespace Oxal2::testing {

inline const automation::LinkedLibrary kOxal2Classes(&Oxal2::RegisterClasses);

}  // namespace Oxal2::testing
