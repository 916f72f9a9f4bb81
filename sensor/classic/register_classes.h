#pragma once
// The public class of the classic sensor library that others create by name:
// "KVNSensor.Application". Its components are made only by the factory. A creator links the
// library with `const automation::LinkedLibrary kSensorClasses(&KVNSensor::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNSensor {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNSensor
