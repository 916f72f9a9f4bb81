#pragma once
// The public class of the library, creatable by name: "KVNUnit4.Application". A creator links
// the library with `const automation::LinkedLibrary kUnit4Classes(&KVNUnit4::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNUnit4 {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNUnit4
