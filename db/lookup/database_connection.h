#pragma once
// What the look-up database object and the add-on reader share: the diagnostics object, their
// place in the object tree, a connection object of the connection library on one division, and
// the information rows (base_tblInfo) of the database that division reaches.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/keyed_collection.h"
#include "automation/variant.h"
#include "db/connection/gen2/application.h"
#include "diagnostics/application.h"

namespace KVNLookupDB {

class DatabaseConnection {
 public:
  DatabaseConnection(const DatabaseConnection&) = delete;
  DatabaseConnection& operator=(const DatabaseConnection&) = delete;

 protected:
  // sDatabase names the database in the errors of a missing information row.
  explicit DatabaseConnection(std::string sDatabase) : sDatabase_(std::move(sDatabase)) {}
  // Releases the connection object, then leaves the object tree.
  ~DatabaseConnection();

  // Keeps the diagnostics object and registers under lParentID with the key.
  void Register(std::shared_ptr<KVNDebugDLL::Application> oDebug, const std::string& sKey,
                std::int32_t lParentID);
  // Makes the connection object for the division, registered below this object.
  void Connect(std::int32_t lDIV);
  void Disconnect();

  KVNDebugDLL::Application& Debug() const;
  KVNCommonDB2::Application& Connection() const;
  std::int32_t lDIV() const { return lDIV_; }
  // Runs a statement on the division with the values bound to its "?" markers in order.
  std::shared_ptr<ado::Recordset> Execute(const std::string& sSQL,
                                          const std::vector<automation::Variant>& avntParms = {}) const;
  std::int32_t lRowCount() const;

  // Reads the information rows afresh (a name given twice fails as a duplicate key); gives their count.
  std::int32_t ReadInfoRows();
  // The value of an information row as text; a missing row raises error 5 naming it.
  std::string InfoText(const std::string& sInfoName) const;
  const automation::Variant& Info(const std::string& sInfoName) const;

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;

 private:
  std::string sDatabase_;
  std::int32_t lDIV_ = 0;
  std::shared_ptr<KVNCommonDB2::Application> oCommonDB_;
  automation::KeyedCollection<automation::Variant> colInfo_;
};

}  // namespace KVNLookupDB
