#pragma once
// What is library-wide in KVNSensor2: its framework library object (the count of factories and
// their shared general object), its product name (the source of its user errors) and the texts
// its raising procedures name themselves with.

#include "framework/library.h"

namespace KVNSensor2 {

inline constexpr const char* kProductName = "KVNSensor2";
inline constexpr const char* kApplicationModule = "KVNSensor2_Application";
inline constexpr const char* kComponentModule = "KVNSensor2_CompSensor";

framework::Library& ThisLibrary();

}  // namespace KVNSensor2
