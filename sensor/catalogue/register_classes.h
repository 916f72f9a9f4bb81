#pragma once
// The public class of the sensor catalogue that others create by name: "KVNSensorDB.Application".
// A creator links the library with
// `const automation::LinkedLibrary kSensorDBClasses(&KVNSensorDB::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNSensorDB {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNSensorDB
