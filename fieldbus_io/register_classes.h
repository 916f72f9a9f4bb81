#pragma once
// The public class of the library, creatable by name: "KVNMultiFluidWriteFB.Application". A
// creator links the library with
// `const automation::LinkedLibrary kFieldbusClasses(&KVNMultiFluidWriteFB::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNMultiFluidWriteFB {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNMultiFluidWriteFB
