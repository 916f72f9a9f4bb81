#include "db/lookup/cls_relation_type.h"

#include "automation/runtime_error.h"
#include "db/lookup/library.h"

namespace KVNLookupDB {

const clsRelationType& RelationTypeAt(const RelationTypeArray& relationTypes, std::size_t index) {
  const auto& relationType = relationTypes.at(index);
  if (!relationType) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName,
                                   "Relation type index " + std::to_string(index) +
                                       " has no row in comp_tblRelationType: " +
                                       automation::StandardDescription(automation::error::kObjectNotSet));
  }
  return *relationType;
}

}  // namespace KVNLookupDB
