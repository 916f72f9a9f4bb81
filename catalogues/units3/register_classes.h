#pragma once
// The public class of the library, creatable by name: "KVNUnit3.Application". A creator links
// the library with `const automation::LinkedLibrary kUnit3Classes(&KVNUnit3::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNUnit3 {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNUnit3
