#include "catalogues/restriction/library.h"

#include "db/compdb/components.h"

namespace KVNRestriction {

Catalogue& TheCatalogue() {
  static Catalogue catalogue;
  return catalogue;
}

framework::Library& ThisLibrary() {
  static framework::Library library(kProductName, [] { TheCatalogue() = Catalogue(); });
  return library;
}

}  // namespace KVNRestriction
