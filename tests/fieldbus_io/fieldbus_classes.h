#pragma once
// The fieldbus I/O library's classes, registered for creation by name once in every test program that
// includes this, however many of its files do.

#include "automation/class_registry.h"
#include "fieldbus_io/register_classes.h"

namespace KVNMultiFluidWriteFB::testing {

inline const automation::LinkedLibrary kFieldbusClasses(&KVNMultiFluidWriteFB::RegisterClasses);

}  // namespace KVNMultiFluidWriteFB::testing
