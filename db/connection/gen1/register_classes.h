#pragma once
// The public class of the library, creatable by name: "KVNCommonDB.Application". A creator links
// the library with `const automation::LinkedLibrary kCommonDBClasses(&KVNCommonDB::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNCommonDB {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNCommonDB
