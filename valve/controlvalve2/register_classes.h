#pragma once
// The public class of the control valve model that others create by name:
// "KVNControlValve2.Application" (its Component objects are made only by its Create). A creator
// links the library with `const automation::LinkedLibrary
// kValveClasses(&KVNControlValve2::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNControlValve2 {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNControlValve2
