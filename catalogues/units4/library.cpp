#include "catalogues/units4/library.h"

#include "db/lookup/component.h"

namespace KVNUnit4 {

LibraryState& State() {
  static framework::NeverDestroyed<LibraryState> state;
  return *state;
}

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName);
  return *library;
}

}  // namespace KVNUnit4
