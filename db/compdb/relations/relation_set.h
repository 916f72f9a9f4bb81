#pragma once
// The relations of one parent type with one or more child types, as one query returns them: rows
// of a parent key and the keys of its children joined with "," (a child-key combination), ordered
// by the parent's code. Keys compare without case.
//
// A parent is found by a combination of children; where none matches, the children's codes are
// replaced by "NULL" one after the other, from the first child on, so a relation row without a
// component code stands for every component of that type at that revision. The children of one
// parent are kept together even when the rows of two revisions of the parent interleave.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "automation/text.h"

namespace KVNRelations {

struct RelationRow {
  std::string sParentKey;
  std::string sChildKeys;
};

class RelationSet {
 public:
  explicit RelationSet(const std::vector<RelationRow>& rows);

  // The parent of the first row that holds the combination, or of the first that holds it with
  // its leading codes "NULL". Raises error 5 for a child key without ";" that had to be tried so.
  std::optional<std::string> ParentKey(const std::string& sChildKeys) const;
  // The child-key combinations of a parent in the order of the rows; nullptr for no such parent.
  const std::vector<std::string>* ChildKeys(const std::string& sParentKey) const;

 private:
  std::map<std::string, std::string, automation::LessNoCase> parentKeys_;
  std::map<std::string, std::vector<std::string>, automation::LessNoCase> childLists_;
};

}  // namespace KVNRelations
