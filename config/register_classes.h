#pragma once
// The one class of the configuration engine that others create by name:
// "KVNFluidConfigDLL.Application". A creator links the library with
// `const automation::LinkedLibrary kConfigClasses(&KVNFluidConfigDLL::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNFluidConfigDLL {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNFluidConfigDLL
