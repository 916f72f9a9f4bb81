#include "fluidobject/library.h"

#include "fluidobject/library_collections.h"

namespace Oxal3 {

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kDeliverable, &ReleaseCollections);
  return *library;
}

}  // namespace Oxal3
