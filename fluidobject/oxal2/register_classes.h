#pragma once
// The class of the stand-in for the older fluid-object component that others
// create by name: "Oxal2.Application". A creator links the library with `const
// automation::LinkedLibrary kOxal2Classes(&Oxal2::RegisterClasses);`.

#include "automation/class_registry.h"

namespace Oxal2 {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace Oxal2
