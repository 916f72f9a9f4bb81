#pragma once
// The public class of the library, creatable by name: "KVNFlowConversion.Application". A creator
// links the library with `const automation::LinkedLibrary
// kFlowConversionClasses(&KVNFlowConversion::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNFlowConversion {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNFlowConversion
