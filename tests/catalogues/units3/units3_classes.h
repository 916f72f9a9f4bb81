#pragma once
// The standards unit catalogue's classes, registered for creation by name once in every test program that
// includes this, however many of its files do.

#include "automation/class_registry.h"
#include "catalogues/units3/register_classes.h"

namespace KVNUnit3::testing {

inline const automation::LinkedLibrary kUnit3Classes(&KVNUnit3::RegisterClasses);

}  // namespace KVNUnit3::testing
