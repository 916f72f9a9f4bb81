#include "catalogues/restriction/library.h"

#include "db/compdb/components.h"

namespace KVNRestriction {

Catalogue& TheCatalogue() {
  static framework::NeverDestroyed<Catalogue> catalogue;
  return *catalogue;
}

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName,
                                                               [] { TheCatalogue() = Catalogue(); });
  return *library;
}

}  // namespace KVNRestriction
