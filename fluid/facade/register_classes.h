#pragma once
// The public class of the record-style fluid facade that others create by name:
// "KVNFluid.Application" (its records are made by the Application only). A creator links the
// library with `const automation::LinkedLibrary kFluidClasses(&KVNFluid::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNFluid {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNFluid
