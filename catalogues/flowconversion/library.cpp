#include "catalogues/flowconversion/library.h"

#include "db/compdb/components.h"

namespace KVNFlowConversion {

std::shared_ptr<KVNCompDB::Components>& FlowConversions() {
  static std::shared_ptr<KVNCompDB::Components> components;
  return components;
}

framework::Library& ThisLibrary() {
  static framework::Library library(kProductName);
  static const bool releasesTheCatalogueAtTheEnd = [] {
    library.OnLastRelease([] { FlowConversions().reset(); });
    return true;
  }();
  (void)releasesTheCatalogueAtTheEnd;
  return library;
}

}  // namespace KVNFlowConversion
