#pragma once
// The first-generation database connection library (KVNCommonDB.Application): a logon check, one
// connection wrapper per division for each object, SQL texts, stored procedures with packed
// parameter records, commands with a parameter list, and transactions per division. Every member
// returns "" or an error text; results come back through its reference arguments. User names,
// passwords and connection strings are never logged.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/runtime_error.h"
#include "db/connection/gen1/cls_connection.h"
#include "db/connection/gen1/cls_parms_for_cdb.h"
#include "framework/application_base.h"
#include "framework/text_procedure.h"
#include "platform/ado/command.h"
#include "platform/ado/recordset.h"

namespace KVNCommonDB {

class Application : public framework::ApplicationBase {
 public:
  static constexpr std::int32_t kDivisions = 91;

  Application();

  // Binds the diagnostics object and registers the object and the library.
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);

  std::int32_t lRowCount() const { return lRowCount_; }
  std::int32_t lReturn() const { return lReturn_; }
  std::int32_t lMaxRows() const { return lMaxRows_; }
  void lMaxRows(std::int32_t lMaxRows) { lMaxRows_ = lMaxRows; }
  bool bUseDBMS() const { return bUseDBMS_; }
  void bUseDBMS(bool bUseDBMS) { bUseDBMS_ = bUseDBMS; }
  const std::string& sProcessName() const { return sProcessName_; }
  void sProcessName(std::string sProcessName) { sProcessName_ = std::move(sProcessName); }
  std::int32_t lCommandTimeOutSec() const { return lCommandTimeOutSec_; }
  void lCommandTimeOutSec(std::int32_t lCommandTimeOutSec) { lCommandTimeOutSec_ = lCommandTimeOutSec; }
  // The versions of the diagnostics and settings libraries.
  std::string sMoreInfo() const;

  // Keeps the data source name, then logs on as Logon does.
  std::string LogonDB(const std::string& sCompDB, const std::string& sUser, const std::string& sLevel);
  // Checks the pair (sLevel is the password): "" or "Logon failed!"; opens nothing.
  std::string Logon(const std::string& sUser, const std::string& sLevel);

  // Runs the SQL text on the division's connection; rsResult is open when it holds records.
  std::string ExecuteSQL(std::int32_t lDiv, const std::string& sSQL,
                         std::shared_ptr<ado::Recordset>& rsResult);
  // Runs the stored procedure with the packed parameter records of asParms, which afterwards
  // holds the output values as texts from index 0 (one empty text when there are none).
  std::string ExecuteSP(std::int32_t lDiv, const std::string& sName,
                        std::shared_ptr<ado::Recordset>& rsResult, std::vector<std::string>& asParms);
  // Runs an SQL text or a stored procedure with the parameters of a list.
  std::string ExecuteCmd(std::int32_t lDiv, const std::string& sText, bool bIsStoredProc,
                         std::shared_ptr<ado::Recordset>& rsResult,
                         const std::shared_ptr<clsParmsForCDB>& oParms = nullptr);
  // A new parameter list, registered under this object.
  std::string CreateParmsForCDB(std::shared_ptr<clsParmsForCDB>& oParms);

  std::string BeginTrans(std::int32_t lDiv);
  std::string CommitTrans(std::int32_t lDiv);
  std::string RollBack(std::int32_t lDiv);

 private:
  KVNDebugDLL::Application* Debug() const { return oDebug().get(); }
  // The diagnostics object and its setting object; raise error 91 before ClassInitialize bound them.
  KVNDebugDLL::Application& BoundDebug() const;
  KVNSettings::Setting& Setting() const;
  std::string CheckPermission() const;
  std::string SetConnection(std::int32_t lDiv);
  std::string GetConnString(std::int32_t lDiv);
  // The division's ready flag; raises error 9 for a number outside 0 to 90.
  bool IsReady(std::int32_t lDiv) const;
  clsConnection& Wrapper(std::int32_t lDiv) const;

  std::string OpenConnection(std::shared_ptr<ado::Recordset>& rsResult,
                             const std::shared_ptr<ado::Command>& command, std::int32_t lDiv);
  std::string SetActiveConnection(ado::Command& command, std::int32_t lDiv);
  std::string CreateReturnParm(const std::string& sName, std::shared_ptr<ado::Command>& command);
  std::string CreateParmsSP(const std::vector<std::string>& asParms, ado::Command& command);
  std::string GetResultParms(const ado::Recordset& recordset, std::vector<std::string>& asParms);
  // Ends the division's transaction through its wrapper.
  std::string EndTransaction(const char* sProcedure, std::int32_t lDiv, std::string (clsConnection::*end)());
  // The error text of a failure of an ADO step; an earlier text of the procedure stays.
  std::string GetADOError(const std::string& sText, const automation::RuntimeError& failure) const;

  std::array<std::unique_ptr<clsConnection>, kDivisions> aoConnection_;
  std::array<bool, kDivisions> abConnectionReady_{};
  bool bLoggedOn_ = false;
  bool bUseDBMS_ = false;
  std::int32_t lMaxRows_ = 0;
  std::int32_t lReturn_ = 0;
  std::int32_t lRowCount_ = 0;
  std::string sCompDB_;
  std::string sProcessName_;
  std::int32_t lCommandTimeOutSec_ = ado::kDefaultCommandTimeoutSec;
};

// The text of a failed ADO step: "Error #", the number (a number in the range of the ADO
// provider errors shown as their offset from 0x80040000, so 0x80040E14 shows as 3604), a blank,
// the description, " (Source: ", the source, ")" and CR LF.
std::string AdoErrorText(const automation::RuntimeError& failure);

}  // namespace KVNCommonDB
