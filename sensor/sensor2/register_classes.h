#pragma once
// The public class of the sensor library that others create by name: "KVNSensor2.Application".
// Its components are made only by the factory. A creator links the library with
// `const automation::LinkedLibrary kSensor2Classes(&KVNSensor2::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNSensor2 {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNSensor2
