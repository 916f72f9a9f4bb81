/*
 * Makes the library object on first call; every caller shares it.
 */
#include "bus/messaging/bus_library.h"

namespace KVNBusComTalnetDLL {

framework::Library& BusLibrary() {
  static framework::NeverDestroyed<framework::Library> library("KVNBusComTalnetDLL");
  return *library;
}

}  // namespace KVNBusComTalnetDLL
