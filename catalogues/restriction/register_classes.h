#pragma once
// The public class of the library, creatable by name: "KVNRestriction.Application". A creator
// links the library with `const automation::LinkedLibrary
// kRestrictionClasses(&KVNRestriction::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNRestriction {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNRestriction
