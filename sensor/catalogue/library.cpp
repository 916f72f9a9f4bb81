#include "sensor/catalogue/library.h"

namespace KVNSensorDB {

framework::Library& ThisLibrary() {
  static framework::Library library("KVNSensorDB");
  return library;
}

}  // namespace KVNSensorDB
