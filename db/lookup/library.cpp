#include "db/lookup/library.h"

#include "db/lookup/library_state.h"

namespace KVNLookupDB {

LibraryState& State() {
  static LibraryState state;
  return state;
}

framework::Library& ThisLibrary() {
  static framework::Library library(kProductName);
  static const bool releasesSharedTablesAtTheEnd = [] {
    library.OnLastRelease([] {
      State().cache.Clear();
      State().relationTypes.reset();
    });
    return true;
  }();
  (void)releasesSharedTablesAtTheEnd;
  return library;
}

}  // namespace KVNLookupDB
