#include "sensor/catalogue/library.h"

namespace KVNSensorDB {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library("KVNSensorDB");
  return *library;
}

}  // namespace KVNSensorDB
