#pragma once
// clsDatabase: the database object of one logon to a component database (a data source, a DIV
// and a component type). It selects the revisions of its type that a filter names into a
// Components collection, each with seven items that describe its type, its DIV and the database,
// and reads their data items, all of them in one query or one revision's on demand.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ado/recordset.h"

namespace KVNDebugDLL {
class Application;
}
namespace KVNCommonDB {
class Application;
}

namespace KVNCompDB {

class Component;
class ComponentData;
class Components;

class clsDatabase {
 public:
  clsDatabase() = default;
  ~clsDatabase();
  clsDatabase(const clsDatabase&) = delete;
  clsDatabase& operator=(const clsDatabase&) = delete;

  // Registers the object ("DB") below the parent its creator set.
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  // Logs on through a connection object of its own and reads the database's version rows and the
  // type's description; a failure leaves no connection object and DIV 0.
  std::string Logon(const std::string& sDSN, bool bUseDBMS, std::int32_t lDIV, std::int32_t lCompTypeCode);
  std::string SelectComponents(const std::string& sFilter, bool bLoadData, Components& oComponents);
  // Adds the data items of one revision to the component.
  std::string LoadCompData(std::int32_t lCompCode, std::int32_t lCompHistIndex, Component& oComp);

  // Stores the revision's new and changed items in one transaction; on a failure everything is
  // rolled back and the revision and its items are as they were before.
  std::string SaveComponents(Component& oComp);

  std::int32_t lDIV() const { return lDIV_; }
  std::int32_t lCompTypeCode() const { return lCompTypeCode_; }
  const std::shared_ptr<KVNCommonDB::Application>& oCommonDB() const { return oCommonDB_; }

 private:
  std::string SetDBInfo();
  std::string SetCompTypeInfo();
  std::string AddDataTypes(Component& oComp);
  std::string LoadData(const std::string& sCompWhere, const std::string& sDataWhere,
                       const std::string& sDataFrom, Components* oComponents, Component* oComp);
  std::string GetDataSQL(const std::string& sDataWhere, const std::string& sDataFrom,
                         const std::string& sCompWhere) const;
  // Runs a query on the connection of the DIV; a procedure that holds rs closes it when it ends.
  std::string ExecuteSQL(const std::string& sSQL, std::shared_ptr<ado::Recordset>& rs);
  KVNCommonDB::Application& CommonDB() const;

  // The writing side.
  std::string AddComponent(Component& oComp);
  std::string UpdateComponent(Component& oComp);
  // Appends the column assignment of an item whose value (sFieldName empty) or description (the
  // column sFieldName) changed.
  static void GetSetCompValueSQL(const ComponentData& oCompData, std::string& sSet,
                                 const std::string& sFieldName);
  std::string AddComponentData(Component& oComp, ComponentData& oCompData);
  std::string UpdateComponentData(Component& oComp, ComponentData& oCompData);
  std::string UpdateValue(const Component& oComp, const ComponentData& oCompData);
  std::string UpdateDataDescription(const ComponentData& oCompData);
  // Closes what rs holds, then runs the statement.
  std::string Run(const std::string& sSQL, std::shared_ptr<ado::Recordset>& rs);
  // " WHERE" on the component type; "WHERE" on the type and the component's code.
  std::string W1() const;
  std::string W2(const Component& oComp) const;
  static std::string ItemTextOf(const Component& oComp, const char* sDataKey);

  std::int32_t lClassID_ = 0;
  std::int32_t lDIV_ = 0;
  std::int32_t lCompTypeCode_ = 0;
  std::string sCompTypeName_;
  std::string sCompTypeDescription_;
  std::string sCompTypeVersion_;
  std::string sCompTypeDate_;
  std::string sDIVName_;
  std::string sDBVersion_;
  std::string sDBDate_;
  std::string sDBDateFormat_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::shared_ptr<KVNCommonDB::Application> oCommonDB_;
};

}  // namespace KVNCompDB
