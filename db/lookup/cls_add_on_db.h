#pragma once
// The reader of the add-on files of one merge: a connection of its own (division 1 of the
// connection library) pointed at each file in turn, the file's information rows, its component
// types and the rows of its component tables.

#include <cstdint>
#include <memory>
#include <string>

#include "db/lookup/add_on_structure.h"
#include "db/lookup/database_connection.h"
#include "diagnostics/application.h"

namespace KVNLookupDB {

class clsAddOnDB : public DatabaseConnection {
 public:
  clsAddOnDB() : DatabaseConnection("add-on database") {}

  // Registers under lParentID ("AddOnDB") and makes the connection object.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID);
  // Points the reader at the file the connection text names and reads its information rows; a
  // file without them gives warning 532.
  void Logon(const std::string& sConnection);
  std::string GetDBVersion() const;
  std::string GetDBCompatibleVersion() const;
  // "lAddOnCode" and "lAddOnRevCode" of the information rows.
  void GetAddOnInfo(std::int32_t& lAddOnCode, std::int32_t& lAddOnRevCode) const;
  // The add-on's component types above 0 with their revisions.
  AddOnCompTypes GetCompTypes();
  // The rows of each table of the structure, of the types in the list where the table is chosen by type.
  void LoadData(AddOnStructure& structure, const AddOnCompTypes& compTypes);

 private:
  void SetDBInfo();
};

}  // namespace KVNLookupDB
