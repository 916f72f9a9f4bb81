#include "config/library.h"

namespace KVNFluidConfigDLL {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kDeliverable);
  return *library;
}

}  // namespace KVNFluidConfigDLL
