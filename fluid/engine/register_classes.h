#pragma once
// The public classes of the fluid-property engine that others create by name:
// "KVNFluid2.Application" (its components are made by the Application only). A creator links the
// library with `const automation::LinkedLibrary kFluid2Classes(&KVNFluid2::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNFluid2 {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNFluid2
