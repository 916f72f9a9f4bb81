#include "catalogues/units3/library.h"

#include "db/compdb/components.h"
#include "db/compdb/relations/application.h"

namespace KVNUnit3 {

LibraryState& State() {
  static framework::NeverDestroyed<LibraryState> state;
  return *state;
}

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName);
  return *library;
}

}  // namespace KVNUnit3
