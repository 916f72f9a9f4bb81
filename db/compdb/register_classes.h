#pragma once
// The public class of the library, creatable by name: "KVNCompDB.Application". A creator links
// the library with `const automation::LinkedLibrary kCompDBClasses(&KVNCompDB::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNCompDB {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNCompDB
