#include "conversion/library.h"

namespace KVNMultiFluidDLL {

framework::Library& ThisLibrary() {
  static framework::Library library(kDeliverable);
  return library;
}

}  // namespace KVNMultiFluidDLL
