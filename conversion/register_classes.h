#pragma once
// The one class of the conversion service that others create by name:
// "KVNMultiFluidDLL.Application". A creator links the library with
// `const automation::LinkedLibrary kConversionClasses(&KVNMultiFluidDLL::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNMultiFluidDLL {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNMultiFluidDLL
