#pragma once
// The public class of the library, creatable by name: "KVNMultiFluidFile.Application". A creator
// links the library with `const automation::LinkedLibrary
// kFileClasses(&KVNMultiFluidFile::RegisterClasses);`.

#include "automation/class_registry.h"

namespace KVNMultiFluidFile {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace KVNMultiFluidFile
