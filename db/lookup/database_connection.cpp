#include "db/lookup/database_connection.h"

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "db/connection/gen2/register_classes.h"
#include "db/lookup/library.h"
#include "db/lookup/recordset_reading.h"

namespace KVNLookupDB {

namespace {

const automation::LinkedLibrary kCommonDB2Classes(&KVNCommonDB2::RegisterClasses);

}  // namespace

DatabaseConnection::~DatabaseConnection() {
  oCommonDB_.reset();
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  oDebug_.reset();
}

void DatabaseConnection::Register(std::shared_ptr<KVNDebugDLL::Application> oDebug, const std::string& sKey,
                                  std::int32_t lParentID) {
  oDebug_ = std::move(oDebug);
  lClassID_ = Debug().LogClassInit2(sKey, lParentID);
  colInfo_.Clear();
}

void DatabaseConnection::Connect(std::int32_t lDIV) {
  oCommonDB_ = automation::CreateObject<KVNCommonDB2::Application>("KVNCommonDB2.Application");
  lDIV_ = lDIV;
  oCommonDB_->ClassInitialize(oDebug_, lClassID_);
}

void DatabaseConnection::Disconnect() {
  lDIV_ = 0;
  oCommonDB_.reset();
}

KVNDebugDLL::Application& DatabaseConnection::Debug() const {
  if (!oDebug_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oDebug_;
}

KVNCommonDB2::Application& DatabaseConnection::Connection() const {
  if (!oCommonDB_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oCommonDB_;
}

std::shared_ptr<ado::Recordset> DatabaseConnection::Execute(
    const std::string& sSQL, const std::vector<automation::Variant>& avntParms) const {
  KVNCommonDB2::Application& connection = Connection();
  const auto parms = avntParms.empty() ? nullptr : connection.CreateParms(avntParms);
  return connection.ExecuteSQL(lDIV_, sSQL, parms);
}

std::int32_t DatabaseConnection::lRowCount() const { return Connection().lRowCount(); }

std::int32_t DatabaseConnection::ReadInfoRows() {
  colInfo_.Clear();
  const ScopedRecordset info(Execute("SELECT InfoName, InfoValue FROM base_tblInfo"));
  ForEachRow(*info, [&](const ado::Fields& fields) {
    colInfo_.Add(fields.Item("InfoValue").Value(), FieldAsText(fields.Item("InfoName")));
  });
  return lRowCount();
}

const automation::Variant& DatabaseConnection::Info(const std::string& sInfoName) const {
  if (!colInfo_.Contains(sInfoName)) {
    throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kProductName,
                                   "base_tblInfo of the " + sDatabase_ + " has no row '" + sInfoName + "'.");
  }
  return colInfo_.Item(sInfoName);
}

std::string DatabaseConnection::InfoText(const std::string& sInfoName) const {
  return automation::CStr(Info(sInfoName), automation::InvariantSeparators());
}

}  // namespace KVNLookupDB
