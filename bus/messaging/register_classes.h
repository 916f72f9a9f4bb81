#pragma once
// The public classes of the library, creatable by name: "KVNBusComTalnetDLL.Application",
// "KVNBusComTalnetDLL.clsMessage", "KVNBusComTalnetDLL.BusComTalnetDLL" and
// "KVNBusComTalnetDLL.Conversation". A creator links
// the library with `const automation::LinkedLibrary kBusClasses(&KVNBusComTalnetDLL::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNBusComTalnetDLL {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNBusComTalnetDLL
