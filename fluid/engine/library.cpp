#include "fluid/engine/library.h"

namespace KVNFluid2 {

PelorixVersions& SharedPelorixVersions() {
  static PelorixVersions versions;
  return versions;
}

framework::Library& ThisLibrary() {
  static framework::Library library(kProductName);
  return library;
}

}  // namespace KVNFluid2
