#pragma once
// The classes of the flow-mathematics library that others create by name:
// "KVNMath.Application", "KVNMath.clsAlgScaleArray" and "KVNMath.clsConvert2MassFlow". A creator links the
// library with `const automation::LinkedLibrary kMathClasses(&KVNMath::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNMath {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNMath
