#include "db/connection/gen2/application.h"

#include "automation/conversions.h"
#include "db/connection/division.h"
#include "db/connection/gen2/connection_table.h"
#include "db/connection/gen2/library.h"
#include "framework/raising_procedure.h"

namespace KVNCommonDB2 {

namespace {

constexpr const char* kSettingsSection = "Database Settings";

// Every occurrence of `from` in `text` replaced by `to`, left to right.
std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A connection string from its data source part and the division's credentials.
std::string ConnectionString(const std::string& sDataSource, const db_connection::Credentials& credentials) {
  return sDataSource + ";uid=" + credentials.sUser + ";pwd=" + credentials.sPassword + ";";
}

// Divisions 1 and 90 share one set of constants.
const db_connection::Division* DivisionOf(std::int32_t lDIV) {
  return db_connection::FindDivision(lDIV == 1 ? 90 : lDIV);
}

std::string ValueText(const automation::Variant& value) {
  return value.IsNull() ? std::string() : automation::CStr(value);
}

}  // namespace

Application::Application() : RaisingApplication(ThisLibrary(), "KVNcdb") {}

KVNDebugDLL::Application& Application::Debug() const {
  if (!oDebug()) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *oDebug();
}

KVNSettings::Setting* Application::Setting() const {
  const auto& setting = Debug().oSetting();
  if (!setting) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return setting.get();
}

std::string Application::LogonDB(const std::string& sCompDB, const std::string& sUser,
                                 const std::string& sLevel) {
  return framework::RaisingProcedure(&Debug(), "Application.LogonDB", [&] {
    sCompDB_ = sCompDB;
    return Logon(sUser, sLevel);
  });
}

std::string Application::Logon(const std::string& sUser, const std::string& sLevel) {
  framework::RaisingProcedure(&Debug(), "Application.Logon", [&] {
    try {
      const auto accepted = db_connection::AcceptedLogon(Setting());
      bLoggedOn_ = sUser == accepted.sUser && sLevel == accepted.sPassword;
      if (sCompDB_.empty()) {
        const auto& folder = Setting()->oFolder();
        if (!folder) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
        sCompDB_ = folder->sProductName();
      }
      CheckPermission();
    } catch (...) {
      bLoggedOn_ = false;
      throw;
    }
  });
  return "";
}

void Application::CheckPermission() {
  framework::RaisingProcedure(&Debug(), "Application.CheckPermission", [&] {
    if (!bLoggedOn_) Debug().RaiseUserError(kErrNotLoggedOn, kProductName, "Logon to KVNCommonDB2 failed!");
  });
}

std::string Application::DataSourcePart(std::int32_t lDIV) {
  return framework::RaisingProcedure(&Debug(), "Application.GetConnProperties", [&] {
    // Division 1 is an add-on file, named by a whole connection string.
    if (lDIV == 1) return sCompDB_;
    const auto* division = DivisionOf(lDIV);
    std::string sDataSource = db_connection::DivisionDataSource(division, bUseDBMS_, sCompDB_);
    if (division != nullptr) {
      const std::string sIniFile = ThisLibrary().sFolder() + "/" + kProductName + ".ini";
      sDataSource = Setting()->GetSetting(sIniFile, kSettingsSection, division->sName, sDataSource);
    }
    return "DSN=" + sDataSource;
  });
}

db_connection::Credentials Application::DivisionCredentials(std::int32_t lDIV) {
  return framework::RaisingProcedure(&Debug(), "Application.GetConnProperties", [&] {
    return db_connection::DivisionCredentials(Setting(), DivisionOf(lDIV), bUseDBMS_);
  });
}

std::string Application::GetConnStringKVNCentral(const std::string& sTemplate) {
  return framework::RaisingProcedure(&Debug(), "Application.GetConnStringKVNCentral", [&] {
    const auto credentials = DivisionCredentials(40);
    return ReplaceAll(ReplaceAll(sTemplate, "%U", credentials.sUser), "%P", credentials.sPassword) + ";";
  });
}

void Application::SetConnection(std::int32_t lDIV) {
  framework::RaisingProcedure(&Debug(), "Application.SetConnection", [&] {
    ConnectionSlot& slot = Connections().At(lDIV);
    const bool bTemplate = lDIV == 40 && !sConnectionString_.empty();
    const std::string sDataSource = bTemplate ? sConnectionString_ : DataSourcePart(lDIV);
    // A division whose data source changed (another add-on file) is made again, so that its
    // statements reach the database named last.
    if (slot.bReady && slot.sDataSource != sDataSource) slot.bReady = false;
    if (!slot.bReady) {
      slot.connection = std::make_shared<ado::Connection>();
      slot.connection->CursorLocation(ado::adUseClient);
      const std::string sSuffix = sProcessName_.empty() ? std::string() : ";APP=" + sProcessName_;
      const std::string sConnection = bTemplate ? GetConnStringKVNCentral(sConnectionString_)
                                                : ConnectionString(sDataSource, DivisionCredentials(lDIV));
      slot.connection->ConnectionString(sConnection + sSuffix);
      slot.bReady = slot.connection->Errors().Count() == 0;
      slot.sDataSource = sDataSource;
      Debug().LogMsg(slot.bReady ? "Info" : "Error", std::string(slot.bReady ? "" : "FAILED: ") +
                                                         "Connection created for " + std::to_string(lDIV));
    }
    if (slot.bReady) {
      slot.connection->Errors().Clear();
      if (slot.connection->State() == ado::adStateClosed) slot.connection->Open("", "", "", -1);
    }
  });
}

std::shared_ptr<Parms> Application::NewParms(const char* sProcedure,
                                             const std::vector<automation::Variant>& avntParm,
                                             void (*add)(Parms&, const automation::Variant&)) {
  return framework::RaisingProcedure(&Debug(), sProcedure, [&] {
    std::shared_ptr<Parms> parms(new Parms());
    parms->ClassInitialize(oDebug(), lClassID());
    // An array is taken apart here, so each element is typed by the value it holds.
    for (const auto& value : avntParm) {
      if (const auto* array = value.Array()) {
        for (const auto& element : array->elements) add(*parms, element);
      } else {
        add(*parms, value);
      }
    }
    return parms;
  });
}

std::shared_ptr<Parms> Application::CreateParms(const std::vector<automation::Variant>& avntParm) {
  return NewParms("Application.CreateParms", avntParm,
                  [](Parms& parms, const automation::Variant& value) { parms.AddInput(value); });
}

std::shared_ptr<Parms> Application::CreateOutputParms(const std::vector<automation::Variant>& avntParm) {
  return NewParms("Application.CreateOutputParms", avntParm,
                  [](Parms& parms, const automation::Variant& value) { parms.AddOutputs({value}); });
}

std::shared_ptr<ado::Recordset> Application::ExecuteSQL(std::int32_t lDIV, const std::string& sText,
                                                        const std::shared_ptr<Parms>& oParms) {
  return framework::RaisingProcedure(&Debug(), "Application.ExecuteSQL", [&] {
    CheckPermission();
    lRowCount_ = 0;
    auto command = std::make_shared<ado::Command>();
    command->CommandText(sText);
    command->CommandType(ado::adCmdText);
    AddParms(*command, oParms);
    return OpenConnection(command, lDIV);
  });
}

std::shared_ptr<ado::Recordset> Application::ExecuteSP(std::int32_t lDIV, const std::string& sText,
                                                       std::shared_ptr<Parms>& oParms) {
  return framework::RaisingProcedure(&Debug(), "Application.ExecuteSP", [&] {
    CheckPermission();
    lRowCount_ = 0;
    auto command = std::make_shared<ado::Command>();
    command->CommandText(sText);
    command->CommandType(ado::adCmdStoredProc);
    command->Parameters().Append(
        ado::Command::CreateParameter("RETURN_VALUE", ado::adInteger, ado::adParamReturnValue, 0));
    AddParms(*command, oParms);
    auto recordset = OpenConnection(command, lDIV);
    SetResultParms(*command, oParms);
    return recordset;
  });
}

std::shared_ptr<ado::Recordset> Application::ExecuteSP(std::int32_t lDIV, const std::string& sText) {
  std::shared_ptr<Parms> none;
  return ExecuteSP(lDIV, sText, none);
}

void Application::AddParms(ado::Command& command, const std::shared_ptr<Parms>& oParms) {
  framework::RaisingProcedure(&Debug(), "Application.AddParms", [&] {
    if (!oParms || oParms->lCount() == 0) return;
    std::string sInput;
    const char* sSeparator = "";
    for (const auto& parameter : *oParms) {
      command.Parameters().Append(parameter);
      sInput += sSeparator + ValueText(parameter->Value());
      sSeparator = ", ";
    }
    Debug().LogMsg("SQL", "Input: " + sInput);
    oParms->Clear();
  });
}

std::shared_ptr<ado::Recordset> Application::OpenConnection(const std::shared_ptr<ado::Command>& command,
                                                            std::int32_t lDIV) {
  return framework::RaisingProcedure(&Debug(), "Application.OpenConnection", [&] {
    SetActiveConnection(*command, lDIV);
    auto recordset = std::make_shared<ado::Recordset>();
    recordset->MaxRecords(lMaxRows_);
    Debug().LogMsg("SQL", command->CommandText());
    command->CommandTimeout(lCommandTimeOutSec_);
    recordset->Open(command);
    if (recordset->State() == ado::adStateOpen) {
      lRowCount_ = recordset->RecordCount();
      if (lRowCount_ == 0) recordset->Close();
    }
    Debug().LogMsg("SQL", "Records found: " + std::to_string(lRowCount_));
    return recordset;
  });
}

void Application::SetActiveConnection(ado::Command& command, std::int32_t lDIV) {
  framework::RaisingProcedure(&Debug(), "Application.SetActiveConnection", [&] {
    SetConnection(lDIV);
    const ConnectionSlot& slot = Connections().At(lDIV);
    if (slot.bReady) command.ActiveConnection(slot.connection);
  });
}

void Application::SetResultParms(const ado::Command& command, std::shared_ptr<Parms>& oParms) {
  framework::RaisingProcedure(&Debug(), "Application.SetResultParms", [&] {
    const ado::Parameters& parameters = command.Parameters();
    if (!oParms) oParms = CreateParms();
    oParms->SetReturnValue(automation::CLng(parameters.Item(0)->Value()));
    std::string sOutput;
    for (std::int32_t i = 1; i < parameters.Count(); ++i) {
      const auto& parameter = parameters.Item(i);
      if (parameter->Direction() != ado::adParamInputOutput && parameter->Direction() != ado::adParamOutput)
        continue;
      oParms->AddOutputValue(parameter->Value());
      if (Debug().bLogging()) sOutput += ValueText(parameter->Value()) + ", ";
    }
    if (!sOutput.empty()) Debug().LogMsg("SQL", "Output: " + sOutput);
  });
}

void Application::BeginTrans(std::int32_t lDIV) {
  framework::RaisingProcedure(&Debug(), "Application.BeginTrans", [&] {
    SetConnection(lDIV);
    ConnectionSlot& slot = Connections().At(lDIV);
    if (slot.bReady) slot.connection->BeginTrans();
  });
}

// A division whose connection was never made has no errors to look at: "Object variable not set",
// raised without a procedure of the library in its source.
void Application::CommitTrans(std::int32_t lDIV) {
  ConnectionSlot& slot = Connections().At(lDIV);
  if (!slot.connection) throw automation::RuntimeError(automation::error::kObjectNotSet, "");
  framework::RaisingProcedure(&Debug(), "Application.CommitTrans", [&] {
    if (slot.bReady) slot.connection->CommitTrans();
  });
}

// Without a handler of its own: a failure reaches the caller unchanged and is not logged.
void Application::RollBack(std::int32_t lDIV) {
  ConnectionSlot& slot = Connections().At(lDIV);
  if (!slot.connection) throw automation::RuntimeError(automation::error::kObjectNotSet, "");
  if (slot.bReady) slot.connection->RollbackTrans();
}

}  // namespace KVNCommonDB2
