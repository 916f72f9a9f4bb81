#pragma once
// The database object of the look-up library: logs on to the look-up database through the
// second-generation connection library (division 90), holds its information rows (version, date,
// compatible version), checks the version, and runs every statement of the library: the relation
// types and type names (shared by the library), the searches and lists, and the loading of
// components. Every failure is raised with "KVNLookupDB_clsDatabase." and the procedure in front
// of its source; user errors carry the source "KVNLookupDB".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/keyed_collection.h"
#include "automation/variant.h"
#include "db/connection/gen2/application.h"
#include "db/lookup/add_on_structure.h"
#include "db/lookup/cls_relation_type.h"
#include "db/lookup/component.h"
#include "db/lookup/database_connection.h"
#include "diagnostics/application.h"

namespace KVNLookupDB {

// One component revision, as a relation row names it.
struct CompRevision {
  std::int32_t lCompTypeCode = 0;
  std::int32_t lCompCode = 0;
  std::int32_t lCompRevCode = 0;
};

class clsDatabase : public DatabaseConnection {
 public:
  clsDatabase() : DatabaseConnection("KVNLookup database") {}

  // Registers under lParentID ("clsDB"), logs on and reads the information rows.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID);

  std::string GetDBVersion() const;
  std::string GetDBDate() const;
  // Raises user error 531 unless the database's compatible version is exactly sCompatibleDBVersion.
  void CheckDBVersion(const std::string& sAppNameAndVersion, const std::string& sCompatibleDBVersion);
  // The relation types of a component type by RelationTypeIndex (a copy); 545 when it has none,
  // 540 when the database holds none at all.
  RelationTypeArray GetArrayRelationType(std::int32_t lCompTypeCode);
  // The name of a component type; a code the database does not name raises error 5.
  std::string GetCompTypeName(std::int32_t lCompTypeCode);

  // Searches and lists; arrays are filled from index 0 and hold one "no match" entry (-1 for a
  // code, an empty name or value) when nothing matches.
  void FindName(std::int32_t lCompTypeCode, std::int32_t lDataNameCode, const std::string& sFilter,
                bool bExactMatch, automation::Variant& avntValue, std::vector<std::string>& asCompName);
  void Find(std::int32_t lCompTypeCode, std::int32_t lDataNameCode, const std::string& sFilter,
            bool bExactMatch, automation::Variant& avntValue, std::vector<std::int32_t>& alCompCode);
  void GetListRevisions(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                        std::vector<std::int32_t>& alCompRevCode, std::vector<std::string>& asCompRevName);
  // The components of lRelCompTypeCode in relation column lTo of the rows whose column lFrom holds
  // the component (by name when sCompName is not empty); user error 546 when there are none.
  void GetRelatedArrays(std::int32_t lCompTypeCode, std::int32_t lCompCode, std::int32_t lCompRevCode,
                        const std::string& sCompName, std::int32_t lRelCompTypeCode, std::int32_t lFrom,
                        std::int32_t lTo, std::vector<std::int32_t>& alRelCompCode,
                        std::vector<std::string>& asRelCompName);
  // The third component of the relation row that holds the first component in column 1 and the
  // second in column 2, else (bMustExist False) the other way round; user error 542 when none.
  CompRevision GetCommonComponent(const CompRevision& comp1, const CompRevision& comp2, bool bMustExist);

  // One component by code and revision, or by name when sName is not empty; 532 when it has no data.
  std::shared_ptr<Component> LoadData(std::int32_t lCompTypeCode, std::int32_t lCompCode,
                                      std::int32_t lCompRevCode, const std::string& sName);
  // The components of lRelCompTypeCode in column lTo beside the component in column lFrom. False,
  // with aoComp unchanged, when there are none and bMustExist is False; 532 when it is True.
  bool LoadSingleRelatedData(const CompRevision& comp, std::int32_t lRelCompTypeCode, std::int32_t lFrom,
                             std::int32_t lTo, bool bMustExist,
                             std::vector<std::shared_ptr<Component>>& aoComp);
  // The components of lRelCompTypeCode in column lTo of the rows that hold the component in column
  // lFrom1 and one of type lCompTypeCodeFrom2 in column lFrom2; one component per middle component,
  // tagged with its code and revision ("lRelatedCompCode", "lRelatedCompRevCode").
  bool LoadMultiRelatedData(const CompRevision& comp, std::int32_t lCompTypeCodeFrom2,
                            std::int32_t lRelCompTypeCode, std::int32_t lFrom1, std::int32_t lFrom2,
                            std::int32_t lTo, bool bMustExist,
                            std::vector<std::shared_ptr<Component>>& aoComp);

  // The add-on merge. True when the add-on revision is above every revision recorded for its code.
  bool CheckAddOnInfo(std::int32_t lAddOnCode, std::int32_t lAddOnRevCode);
  // Keeps the types the look-up database holds at the same or a newer type revision.
  void CheckCompTypes(AddOnCompTypes& compTypes);
  // Copies the add-on rows whose keys the look-up database lacks and records the add-on, in one
  // transaction: a failure leaves the look-up database as it was.
  void AddData(AddOnStructure& structure, std::int32_t lAddOnCode, std::int32_t lAddOnRevCode);
  void InsertAddOnRecord(std::int32_t lAddOnCode, std::int32_t lAddOnRevCode);

 private:
  void Logon();
  void SetDBInfo();
  void LoadRelationTypes(automation::KeyedCollection<RelationTypeArray>& table);
  // The column names of a look-up table, as the table spells them.
  std::vector<std::string> ColumnsOf(const std::string& sTable);
  void CopyMissingRows(const AddOnTable& table, ado::Recordset& rows);
  std::string InsertColumns(const std::string& sTable, const ado::Fields& fields,
                            const std::vector<std::string>& lookupColumns);
  std::int32_t DataTypeOfDataName(std::int32_t lDataNameCode, std::int32_t lNotFoundError);
  // Runs a load of related components; without rows, False or (bMustExist) user error 532 for
  // "Can not load data for " and the text describeMissing gives.
  bool ReadRelated(const std::string& sSQL, const std::vector<automation::Variant>& avntParms, bool bMulti,
                   bool bMustExist, std::vector<std::shared_ptr<Component>>& aoComp,
                   const std::function<std::string()>& describeMissing);
  std::vector<std::shared_ptr<Component>> ReadData(std::int32_t lRowCount, ado::Recordset& recordset,
                                                   bool bMulti);
};

}  // namespace KVNLookupDB
