#pragma once
// clsDatabase: the relation-database object that all Application objects of the library share.
// It logs on once (DIV 60), reads the database's version rows and the component-type names, and
// builds the relation set of a parent type and its child types on first demand, one query each,
// kept for its whole life. A query that fails or finds nothing keeps nothing, so the next demand
// asks the database again.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/text.h"
#include "db/compdb/relations/relation_set.h"

namespace KVNDebugDLL {
class Application;
}
namespace KVNCommonDB {
class Application;
}

namespace KVNRelations {

class clsDatabase {
 public:
  clsDatabase() = default;
  ~clsDatabase();
  clsDatabase(const clsDatabase&) = delete;
  clsDatabase& operator=(const clsDatabase&) = delete;

  // Registers the object ("DB") below the parent its creator set.
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  // A failure leaves no connection object and DIV 0.
  std::string Logon(bool bUseDBMS);
  const std::string& sDBDate() const { return sDBDate_; }
  const std::string& sDBVersion() const { return sDBVersion_; }

  // sChildTypes: the type names of the children, in the order of the keys of sChildKeys. Leaves
  // sParentKey as it was when no relation matches.
  std::string GetParentKey(const std::string& sParentType, const std::string& sChildKeys,
                           const std::vector<std::string>& asChildTypes, std::string& sParentKey);
  // The keys of the children of one type under a parent; an error text when the pair of types
  // has no relation with that parent.
  std::string GetChildKeys(const std::string& sParentType, const std::string& sChildType,
                           const std::string& sParentKey, std::vector<std::string>& asChildKeys);

 private:
  // The relation set of the types, queried on first demand; nullptr (and "") when the query
  // found no rows.
  std::string GetRelation(const std::string& sParentType, const std::vector<std::string>& asChildTypes,
                          const RelationSet*& oSet);
  std::string RelationSQL(const std::string& sParentType, const std::vector<std::string>& asChildTypes) const;
  std::int32_t CompTypeCode(const std::string& sTypeName) const;
  std::string SetDBInfo();
  std::string SetCompTypes();
  KVNCommonDB::Application& CommonDB() const;

  std::int32_t lClassID_ = 0;
  std::int32_t lDiv_ = 0;
  std::string sDBVersion_ = "#N/A";
  std::string sDBDate_ = "#N/A";
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::shared_ptr<KVNCommonDB::Application> oCommonDB_;
  // By type key: the parent type and the child types joined with ",".
  std::map<std::string, RelationSet, automation::LessNoCase> relationSets_;
  std::map<std::string, std::int32_t, automation::LessNoCase> compTypes_;
};

}  // namespace KVNRelations
