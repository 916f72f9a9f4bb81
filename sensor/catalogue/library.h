#pragma once
// What is library-wide in KVNSensorDB: its framework library object and the module text its
// procedures trace under.

#include "framework/library.h"

namespace KVNSensorDB {

inline constexpr const char* kApplicationModule = "KVNSensorDB_Application";

framework::Library& ThisLibrary();

}  // namespace KVNSensorDB
