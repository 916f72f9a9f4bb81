#pragma once
// What is library-wide in KVNBusComTalnetDLL: its profile and version, the count of its live
// objects that count as instances (conversations among them) and the general object they share.

#include "framework/library.h"

namespace KVNBusComTalnetDLL {

// The library's name as errors give it.
inline constexpr const char* kDeliverable = "KVNBusComTalnetDLL";

framework::Library& BusLibrary();

}  // namespace KVNBusComTalnetDLL
