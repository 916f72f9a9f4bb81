#include "db/compdb/cls_database.h"

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "db/compdb/connection_logon.h"
#include "db/compdb/field_reading.h"
#include "db/compdb/query_procedure.h"
#include "db/connection/gen1/application.h"
#include "diagnostics/application.h"
#include "framework/text_procedure.h"

namespace KVNCompDB {
namespace {

constexpr const char* kClsDatabaseModule = "clsDatabase";
constexpr const char* kNotAvailable = "Not available";

}  // namespace

clsDatabase::~clsDatabase() {
  oCommonDB_.reset();
  if (oDebug_) (void)automation::Attempt([&] { oDebug_->LogClassTerm(lClassID_); });
}

KVNCommonDB::Application& clsDatabase::CommonDB() const {
  if (!oCommonDB_) throw automation::RuntimeError(automation::error::kObjectNotSet, kClsDatabaseModule);
  return *oCommonDB_;
}

std::string clsDatabase::ExecuteSQL(const std::string& sSQL, std::shared_ptr<ado::Recordset>& rs) {
  return CommonDB().ExecuteSQL(lDIV_, sSQL, rs);
}

std::string clsDatabase::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseModule, "ClassInitialize");
  std::string sText;
  framework::Step(
      sText, [&] { lClassID_ = BoundDebug(oDebug_, kClsDatabaseModule).LogClassInit("DB"); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string clsDatabase::Logon(const std::string& sDSN, bool bUseDBMS, std::int32_t lDIV,
                               std::int32_t lCompTypeCode) {
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseModule, "Logon");
  std::string sText = LogonConnection(oDebug_, lClassID_, bUseDBMS, sDSN, oCommonDB_, procedure);
  if (sText.empty()) {
    lDIV_ = lDIV;
    lCompTypeCode_ = lCompTypeCode;
  }
  if (sText.empty()) sText = SetDBInfo();
  if (sText.empty()) sText = SetCompTypeInfo();
  if (!sText.empty()) {
    lDIV_ = 0;
    oCommonDB_.reset();
  }
  return sText;
}

std::string clsDatabase::SetDBInfo() {
  framework::TextProcedure procedure(oDebug_.get(), kClsDatabaseModule, "SetDBInfo");
  DBInfo info{kNotAvailable, kNotAvailable, sDBDateFormat_};
  std::string sText = ReadDBInfo(oCommonDB_, lDIV_, info, procedure);
  sDBVersion_ = info.sDBVersion;
  sDBDate_ = info.sDBDate;
  sDBDateFormat_ = info.sDBDateFormat;
  return sText;
}

std::string clsDatabase::SetCompTypeInfo() {
  return QueryProcedure(oDebug_.get(), kClsDatabaseModule, "SetCompTypeInfo",
                        [&](std::shared_ptr<ado::Recordset>& rs, std::string& sText) {
                          sText = ExecuteSQL(
                              "SELECT CompTypeName, CompTypeDescription, CompTypeVersion, "
                              "CompTypeDate, CT.DIVCode, DIVName "
                              "FROM base_tblComponentType CT, base_tblDIV D "
                              "WHERE CompTypeCode = " +
                                  std::to_string(lCompTypeCode_) +
                                  "  AND CT.DIVCode   = D.DIVCode"
                                  "  AND D.DIVCode    = " +
                                  std::to_string(lDIV_),
                              rs);
                          if (!sText.empty() || CommonDB().lRowCount() <= 0) return;
                          const ado::Fields& fields = rs->Fields();
                          sCompTypeName_ = FieldAsText(fields.Item("CompTypeName"));
                          sCompTypeDescription_ = FieldAsText(fields.Item("CompTypeDescription"));
                          sCompTypeVersion_ = FieldAsText(fields.Item("CompTypeVersion"));
                          sCompTypeDate_ = FieldAsText(fields.Item("CompTypeDate"));
                          sDIVName_ = FieldAsText(fields.Item("DIVName"));
                        });
}

}  // namespace KVNCompDB
