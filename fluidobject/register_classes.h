#pragma once
// The public class of the library, creatable by name: "Oxal3.Application". A creator links the
// library with `const automation::LinkedLibrary kOxal3Classes(&Oxal3::RegisterClasses);`.

#include "automation/class_registry.h"

namespace Oxal3 {

void RegisterClasses(automation::ClassRegistry& registry);

}  // namespace Oxal3
