#include "sensor/classic/library.h"

namespace KVNSensor {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName);
  return *library;
}

}  // namespace KVNSensor
