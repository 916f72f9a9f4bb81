#pragma once
// The public class of the library, creatable by name: "KVNControlValve.Application". A creator
// links the library with `const automation::LinkedLibrary
// kControlValveClasses(&KVNControlValve::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNControlValve {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNControlValve
