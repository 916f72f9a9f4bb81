#include "db/compdb/relations/library.h"

#include "db/compdb/relations/cls_database.h"

namespace KVNRelations {

std::shared_ptr<clsDatabase>& SharedDatabase() {
  static std::shared_ptr<clsDatabase> database;
  return database;
}

framework::Library& ThisLibrary() {
  static framework::Library library(kProductName);
  static const bool releasesTheDatabaseAtTheEnd = [] {
    library.OnLastRelease([] { SharedDatabase().reset(); });
    return true;
  }();
  (void)releasesTheDatabaseAtTheEnd;
  return library;
}

}  // namespace KVNRelations
