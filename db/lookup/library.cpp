#include "db/lookup/library.h"

#include "db/lookup/library_state.h"

namespace KVNLookupDB {

LibraryState& State() {
  static framework::NeverDestroyed<LibraryState> state;
  return *state;
}

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName, [] {
    State().cache.Clear();
    State().relationTypes.reset();
  });
  return *library;
}

}  // namespace KVNLookupDB
