#pragma once
// The second-generation database connection library (KVNCommonDB2.Application): a logon gate,
// one connection per division shared by every object of the library, parameterised SQL texts and
// stored procedures with parameter collections, transactions per division and the SQL log. Every
// failure is raised; its source names the procedures it passed ("Application.ExecuteSQL:...").
// User names, passwords and connection strings are never logged.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "db/connection/credentials.h"
#include "db/connection/gen2/parms.h"
#include "framework/application_base.h"
#include "platform/ado/command.h"
#include "platform/ado/recordset.h"

namespace KVNCommonDB2 {

class Application : public framework::RaisingApplication {
 public:
  Application();

  const std::string& sProcessName() const { return sProcessName_; }
  void sProcessName(std::string sProcessName) { sProcessName_ = std::move(sProcessName); }
  std::int32_t lCommandTimeOutSec() const { return lCommandTimeOutSec_; }
  void lCommandTimeOutSec(std::int32_t lCommandTimeOutSec) { lCommandTimeOutSec_ = lCommandTimeOutSec; }
  std::int32_t lRowCount() const { return lRowCount_; }
  std::int32_t lMaxRows() const { return lMaxRows_; }
  void lMaxRows(std::int32_t lMaxRows) { lMaxRows_ = lMaxRows; }
  bool bUseDBMS() const { return bUseDBMS_; }
  void bUseDBMS(bool bUseDBMS) { bUseDBMS_ = bUseDBMS; }

  // Keeps the database designation (a data source name, or for division 1 a whole connection
  // string), then logs on as Logon does.
  std::string LogonDB(const std::string& sCompDB, const std::string& sUser, const std::string& sLevel);
  // Checks the pair (sLevel is the password) and raises user error 515 when it is wrong; opens
  // nothing. Returns "" when it returns.
  std::string Logon(const std::string& sUser, const std::string& sLevel);
  // The template of division 40's connection string, "%U" and "%P" standing for its user name
  // and password.
  void SetConnectionString(std::string sConnectionString) {
    sConnectionString_ = std::move(sConnectionString);
  }

  // A new collection with one input parameter per value, an array value giving one per element.
  std::shared_ptr<Parms> CreateParms(const std::vector<automation::Variant>& avntParm = {});
  // A new collection with one output parameter per value, typed and sized by the sample values.
  std::shared_ptr<Parms> CreateOutputParms(const std::vector<automation::Variant>& avntParm);

  // Runs the SQL text with the collection's parameters on the division's connection; the
  // recordset is open when it holds records, closed otherwise. The collection is left empty.
  std::shared_ptr<ado::Recordset> ExecuteSQL(std::int32_t lDIV, const std::string& sText,
                                             const std::shared_ptr<Parms>& oParms = nullptr);
  // Runs the stored procedure; its return value and output values go into oParms, which receives
  // a new collection when it holds none.
  std::shared_ptr<ado::Recordset> ExecuteSP(std::int32_t lDIV, const std::string& sText,
                                            std::shared_ptr<Parms>& oParms);
  std::shared_ptr<ado::Recordset> ExecuteSP(std::int32_t lDIV, const std::string& sText);

  void BeginTrans(std::int32_t lDIV);
  void CommitTrans(std::int32_t lDIV);
  void RollBack(std::int32_t lDIV);

 private:
  KVNDebugDLL::Application& Debug() const;
  KVNSettings::Setting* Setting() const;
  void CheckPermission();
  void SetConnection(std::int32_t lDIV);
  // The data source part of a division's connection string: "DSN=" and the data source name, or
  // for division 1 the designation as it is.
  std::string DataSourcePart(std::int32_t lDIV);
  db_connection::Credentials DivisionCredentials(std::int32_t lDIV);
  std::string GetConnStringKVNCentral(const std::string& sTemplate);
  // A new collection, initialised under this object, with each value (or element) added by `add`.
  std::shared_ptr<Parms> NewParms(const char* sProcedure, const std::vector<automation::Variant>& avntParm,
                                  void (*add)(Parms&, const automation::Variant&));
  void AddParms(ado::Command& command, const std::shared_ptr<Parms>& oParms);
  std::shared_ptr<ado::Recordset> OpenConnection(const std::shared_ptr<ado::Command>& command,
                                                 std::int32_t lDIV);
  void SetActiveConnection(ado::Command& command, std::int32_t lDIV);
  void SetResultParms(const ado::Command& command, std::shared_ptr<Parms>& oParms);

  bool bLoggedOn_ = false;
  bool bUseDBMS_ = false;
  std::int32_t lMaxRows_ = 0;
  std::int32_t lRowCount_ = 0;
  std::string sCompDB_;
  std::string sProcessName_;
  std::int32_t lCommandTimeOutSec_ = ado::kDefaultCommandTimeoutSec;
  std::string sConnectionString_;
};

}  // namespace KVNCommonDB2
