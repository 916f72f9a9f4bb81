#pragma once
// The public classes of the library, creatable by name: "KVNDebugDLL.Application",
// "KVNDebugDLL.Error" and "KVNDebugDLL.ErrInfo". A creator links the library with
// `const automation::LinkedLibrary kDebugClasses(&KVNDebugDLL::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNDebugDLL {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNDebugDLL
