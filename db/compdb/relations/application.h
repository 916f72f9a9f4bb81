#pragma once
// KVNRelations.Application: answers which component is the parent of a combination of child
// components, and which children of one type a parent has. Every Application of the library
// shares one relation-database object, made and logged on by the first one. Every method returns
// "" or an error text.

#include <memory>
#include <string>
#include <vector>

#include "db/compdb/relations/relation_child.h"
#include "framework/application_base.h"

namespace KVNRelations {

class clsDatabase;

class Application : public framework::TextApplication {
 public:
  Application();

  // The key of the parent of type sParentType whose relation holds oChild and the further
  // children, in this order; sParentKey stays as it was when there is none.
  std::string GetParentKey(const std::string& sParentType, std::string& sParentKey,
                           const RelationChild& oChild,
                           const std::vector<const RelationChild*>& avntChildren = {});
  // The keys of the children of type sChildType under the parent, in the order of the relations.
  std::string Get1DimArray(const std::string& sParentType, const std::string& sChildType,
                           const std::string& sParentKey, std::vector<std::string>& asChildKeys);
  // "#N/A" until a logon read the database's version rows.
  std::string sDBDate() const;
  std::string sDBVersion() const;

 protected:
  std::string CreateDependencies() override;

 private:
  clsDatabase& Database() const;
};

}  // namespace KVNRelations
