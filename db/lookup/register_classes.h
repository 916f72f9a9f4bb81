#pragma once
// The public class of the look-up database library that others create by name:
// "KVNLookupDB.Application" (its Component and ComponentData objects are made only by the
// library). A creator links the library with
// `const automation::LinkedLibrary kLookupClasses(&KVNLookupDB::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNLookupDB {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNLookupDB
