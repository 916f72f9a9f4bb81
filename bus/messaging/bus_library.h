#pragma once
// What is library-wide in KVNBusComTalnetDLL: its profile and version, the count of its live
// objects that count as instances (conversations among them) and the general object they share.

#include "framework/library.h"

namespace KVNBusComTalnetDLL {

framework::Library& BusLibrary();

}  // namespace KVNBusComTalnetDLL
