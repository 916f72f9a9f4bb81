#pragma once
// The public class of the library, creatable by name: "KVNValveAssy.Application". A creator
// links the library with `const automation::LinkedLibrary
// kValveAssyClasses(&KVNValveAssy::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNValveAssy {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNValveAssy
