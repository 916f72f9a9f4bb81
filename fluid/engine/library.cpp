#include "fluid/engine/library.h"

namespace KVNFluid2 {

PelorixVersions& SharedPelorixVersions() {
  static framework::NeverDestroyed<PelorixVersions> versions;
  return *versions;
}

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName);
  return *library;
}

}  // namespace KVNFluid2
