#include "sensor/sensor2/library.h"

namespace KVNSensor2 {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName);
  return *library;
}

}  // namespace KVNSensor2
