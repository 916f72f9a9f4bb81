#include "catalogues/units3/library.h"

#include "db/compdb/components.h"
#include "db/compdb/relations/application.h"

namespace KVNUnit3 {

LibraryState& State() {
  static LibraryState state;
  return state;
}

framework::Library& ThisLibrary() {
  static framework::Library library(kProductName);
  return library;
}

}  // namespace KVNUnit3
