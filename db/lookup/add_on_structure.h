#pragma once
// What one add-on merge works with: the four component tables copied from an add-on file (in this
// order, with their key columns and whether their rows are chosen by component type) and the rows
// loaded from the file being merged; and the component types of an add-on with the revision the
// add-on has of each, marked when the look-up database takes them.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/keyed_collection.h"
#include "platform/ado/recordset.h"

namespace KVNLookupDB {

struct AddOnTable {
  std::string sTable;
  std::vector<std::string> asPK;
  bool bCompType = false;
  // The rows of the file being merged; nothing when it has none.
  std::shared_ptr<ado::Recordset> rsResult;
};

struct AddOnStructure {
  std::array<AddOnTable, 4> tables;
};

// The tables base_tblComp, comp_tblCompRev, comp_tblData and base_tblRelation, without rows.
AddOnStructure CreateStructure();

// Where the add-on files of the company lie: the folder "ODBC/AddOns/" of its common data folder,
// beside the workgroup file "ODBC/KVNCommonDB.mdw", and the names of the add-on files there.
struct AddOnFiles {
  std::string sAddOnFolder;
  std::string sWorkgroupFile;
  std::vector<std::string> asFiles;
};

struct AddOnCompType {
  std::int32_t lCompTypeCode = 0;
  std::int32_t lCompTypeRevCode = 0;
  // The look-up database holds the type at the same or a newer revision.
  bool bAdd2LookupDB = false;
};

// Keyed by the decimal text of the type code.
using AddOnCompTypes = automation::KeyedCollection<AddOnCompType>;

}  // namespace KVNLookupDB
