#pragma once
// The one class of the library that others create by name: "KVNDataClassic.Application";
// every other object comes from it or from the data tree. A creator links the library with
// `const automation::LinkedLibrary kDataModelClasses(&KVNDataClassic::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNDataClassic {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNDataClassic
