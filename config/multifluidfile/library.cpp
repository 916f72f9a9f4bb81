/*
 * Builds the library object once, at the first call, for every caller.
 */
#include "config/multifluidfile/library.h"

namespace KVNMultiFluidFile {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kDeliverable);
  return *library;
}

}  // namespace KVNMultiFluidFile
