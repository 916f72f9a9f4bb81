#pragma once
// The public class of the library, creatable by name: "KVNBusCom.Application". A creator links
// the library with `const automation::LinkedLibrary kBusComClasses(&KVNBusCom::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNBusCom {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNBusCom
