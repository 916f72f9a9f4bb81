#pragma once
// The public class of the library, creatable by name: "KVNRelations.Application". A creator links
// the library with `const automation::LinkedLibrary kRelationsClasses(&KVNRelations::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNRelations {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNRelations
