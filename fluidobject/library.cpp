#include "fluidobject/library.h"

#include "fluidobject/library_collections.h"

namespace Oxal3 {

framework::Library& ThisLibrary() {
  static framework::Library library(kDeliverable);
  static const bool bReleasesCollections = [] {
    library.OnLastRelease(&ReleaseCollections);
    return true;
  }();
  (void)bReleasesCollections;
  return library;
}

}  // namespace Oxal3
