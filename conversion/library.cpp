#include "conversion/library.h"

namespace KVNMultiFluidDLL {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kDeliverable);
  return *library;
}

}  // namespace KVNMultiFluidDLL
