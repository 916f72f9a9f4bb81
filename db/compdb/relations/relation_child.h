#pragma once
// What a component must offer to be looked up as a child of a relation: its component key
// ("code;revision") and the name of its component type (its data item "sCompTypeName").

#include <string>

namespace KVNRelations {

class RelationChild {
 public:
  virtual ~RelationChild() = default;
  virtual std::string sKey() const = 0;
  // Raises a run-time error when the component carries no type name.
  virtual std::string sCompTypeName() const = 0;

 protected:
  RelationChild() = default;
  RelationChild(const RelationChild&) = default;
  RelationChild& operator=(const RelationChild&) = default;
};

}  // namespace KVNRelations
