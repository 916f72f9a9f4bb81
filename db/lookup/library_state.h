#pragma once
// What every Application and database object of the library shares: the component cache, the
// relation types and the component-type names of the look-up database, and whether the add-on
// databases were merged in this process. The cache and the relation types are released when the
// last Application object ends; the type names and the merge mark stay while the library is loaded.
// A table is kept only once it has been read whole, so a failed read is tried again at the next use.

#include <optional>
#include <string>

#include "automation/keyed_collection.h"
#include "db/lookup/cls_relation_type.h"
#include "db/lookup/component_cache.h"

namespace KVNLookupDB {

struct LibraryState {
  ComponentCache cache;
  // Keyed by the decimal text of CompTypeCode1.
  std::optional<automation::KeyedCollection<RelationTypeArray>> relationTypes;
  // Keyed by the decimal text of CompTypeCode.
  std::optional<automation::KeyedCollection<std::string>> compTypeNames;
  // Set once a merge run ended without an error.
  bool bAddOnsMerged = false;
};

LibraryState& State();

}  // namespace KVNLookupDB
