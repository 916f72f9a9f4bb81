#include "fluid/facade/library.h"

namespace KVNFluid {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName);
  return *library;
}

}  // namespace KVNFluid
