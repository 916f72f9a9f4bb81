#pragma once
// What each relation code of comp_tblRelationType means: which columns of a relation row are
// joined, for the lists of related components and for the loading of related data into a
// component. The absolute value of a code selects the loads; its sign says whether the related
// data are required (positive) or optional (negative).

#include <cstdint>
#include <span>

#include "db/lookup/cls_relation_type.h"

namespace KVNLookupDB {

// A list of related components: the related type that the rule lists (lCompType2 or lCompType3 of
// the relation type) and the columns it is listed from and to.
struct ListRule {
  std::int32_t lRelationType;
  bool bSecondType;  // lists lCompType2, else lCompType3
  std::int32_t lFrom;
  std::int32_t lTo;

  std::int32_t ListedType(const clsRelationType& relationType) const {
    return bSecondType ? relationType.lCompType2 : relationType.lCompType3;
  }
};

// The rules of one relation code as stored (the sign counts), in the order they are tried; none for
// a code that lists nothing.
std::span<const ListRule> ListRulesOf(std::int32_t lRelationType);

// One load of related data into a component: single loads one column beside the component, multi
// the second-level components reached through the first-level ones in the middle column.
struct LoadRule {
  std::int32_t lRelationCode;  // the absolute value of a relation code
  bool bMulti;
  bool bSecondType;  // a single load loads lCompType2, else lCompType3
  std::int32_t lFrom;
  std::int32_t lMiddle;  // multi loads only
  std::int32_t lTo;
};

// The loads of a relation code's absolute value, in the order they run; none for a code without
// loads.
std::span<const LoadRule> LoadRulesOf(std::int32_t lRelationCode);

}  // namespace KVNLookupDB
