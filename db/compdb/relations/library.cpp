#include "db/compdb/relations/library.h"

#include "db/compdb/relations/cls_database.h"

namespace KVNRelations {

std::shared_ptr<clsDatabase>& SharedDatabase() {
  static framework::NeverDestroyed<std::shared_ptr<clsDatabase>> database;
  return *database;
}

framework::Library& ThisLibrary() {
  static framework::NeverDestroyed<framework::Library> library(kProductName,
                                                               [] { SharedDatabase().reset(); });
  return *library;
}

}  // namespace KVNRelations
