#pragma once
// The public class of the library, creatable by name: "KVNCommonDB2.Application". A creator links
// the library with `const automation::LinkedLibrary kCommonDB2Classes(&KVNCommonDB2::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNCommonDB2 {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNCommonDB2
