#include "db/compdb/connection_logon.h"

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "db/compdb/field_reading.h"
#include "db/connection/credentials.h"
#include "db/connection/gen1/application.h"
#include "db/connection/gen1/register_classes.h"
#include "diagnostics/application.h"
#include "framework/text_procedure.h"

namespace KVNCompDB {
namespace {

const automation::LinkedLibrary kCommonDBClasses(&KVNCommonDB::RegisterClasses);

}  // namespace

KVNDebugDLL::Application& BoundDebug(const std::shared_ptr<KVNDebugDLL::Application>& oDebug,
                                     const char* sModule) {
  if (!oDebug) throw automation::RuntimeError(automation::error::kObjectNotSet, sModule);
  return *oDebug;
}

std::string LogonConnection(const std::shared_ptr<KVNDebugDLL::Application>& oDebug, std::int32_t lClassID,
                            bool bUseDBMS, const std::optional<std::string>& sDSN,
                            std::shared_ptr<KVNCommonDB::Application>& oCommonDB,
                            const framework::TextProcedure& procedure) {
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (!oCommonDB)
          oCommonDB = automation::CreateObject<KVNCommonDB::Application>("KVNCommonDB.Application");
      },
      onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        BoundDebug(oDebug, "clsDatabase").SetParentClass(lClassID);
        sText = oCommonDB->ClassInitialize(oDebug);
      },
      onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        oCommonDB->bUseDBMS(bUseDBMS);
        // The pair the connection layer accepts, from the same setting it checks it against.
        const auto logon = db_connection::AcceptedLogon(BoundDebug(oDebug, "clsDatabase").oSetting().get());
        sText = sDSN ? oCommonDB->LogonDB(*sDSN, logon.sUser, logon.sPassword)
                     : oCommonDB->Logon(logon.sUser, logon.sPassword);
      },
      onFailure);
  return sText;
}

std::string ReadDBInfo(const std::shared_ptr<KVNCommonDB::Application>& oCommonDB, std::int32_t lDiv,
                       DBInfo& info, const framework::TextProcedure& procedure) {
  std::shared_ptr<ado::Recordset> rs;
  const ClosedAtTheEnd closed(rs);
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (!oCommonDB) throw automation::RuntimeError(automation::error::kObjectNotSet, "clsDatabase");
        sText = oCommonDB->ExecuteSQL(lDiv, "SELECT Field, Text, DateFormat FROM _Info ", rs);
        if (!sText.empty() || oCommonDB->lRowCount() <= 0) return;
        for (; !rs->Eof(); rs->MoveNext()) {
          const std::string sField = FieldAsText(rs->Fields().Item("Field"));
          if (sField == "DBVersion") info.sDBVersion = FieldAsText(rs->Fields().Item("Text"));
          if (sField == "DBDate") {
            info.sDBDate = FieldAsText(rs->Fields().Item("Text"));
            info.sDBDateFormat = FieldAsText(rs->Fields().Item("DateFormat"));
          }
        }
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace KVNCompDB
