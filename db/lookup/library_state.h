#pragma once
// What every database object of the library shares: the relation types and the component-type
// names of the look-up database. The relation types are released when the last Application object
// ends; the type names stay while the library is loaded. A table is kept only once it has been
// read whole, so a failed read is tried again at the next use.

#include <optional>
#include <string>

#include "automation/keyed_collection.h"
#include "db/lookup/cls_relation_type.h"

namespace KVNLookupDB {

struct LibraryState {
  // Keyed by the decimal text of CompTypeCode1.
  std::optional<automation::KeyedCollection<RelationTypeArray>> relationTypes;
  // Keyed by the decimal text of CompTypeCode.
  std::optional<automation::KeyedCollection<std::string>> compTypeNames;
};

LibraryState& State();

}  // namespace KVNLookupDB
