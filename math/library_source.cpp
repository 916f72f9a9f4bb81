#include "math/library_source.h"

namespace KVNMath {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kSource);
  return *library;
}

}  // namespace KVNMath
