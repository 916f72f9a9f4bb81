#pragma once
// One relation type of a component type (a row of comp_tblRelationType): the one or two related
// component types and the relation code that says which columns of a relation row are joined.
// The relation types of one component type form an array indexed by RelationTypeIndex; a position
// without a row holds no record.

#include <cstdint>
#include <memory>
#include <vector>

namespace KVNLookupDB {

struct clsRelationType {
  std::int32_t lCompType2 = 0;
  std::int32_t lCompType3 = 0;
  std::int32_t lRelationType = 0;
};

using RelationTypeArray = std::vector<std::shared_ptr<const clsRelationType>>;

// The record at a position of the array; a position without a record raises error 91, as reading
// a member of a missing object does.
const clsRelationType& RelationTypeAt(const RelationTypeArray& relationTypes, std::size_t index);

}  // namespace KVNLookupDB
