// KVNCommonDB.Application: SQL texts, stored procedures, commands with a parameter list and
// transactions on the connection of a division. Each procedure keeps one error text; a failing
// step sets it and the procedure goes on, the steps that touch the database only while it is empty.
#include "automation/conversions.h"
#include "db/connection/gen1/application.h"
#include "db/connection/gen1/library.h"
#include "db/connection/gen1/parm_for_cdb.h"

namespace KVNCommonDB {

namespace {

constexpr const char* kApplicationExecuteModule = "Application";
// Error numbers between these two belong to the data-access layer's provider errors.
constexpr std::int64_t kProviderErrorsFrom = -2147221504;  // 0x80040000
constexpr std::int64_t kProviderErrorsTo = -2147155968;    // 0x80050000

// VB's Left: the first `count` characters; a negative count is an invalid procedure call.
std::u16string Left(const std::u16string& text, std::int32_t count) {
  if (count < 0) throw automation::RuntimeError(automation::error::kInvalidProcedureCall, kProductName);
  return text.substr(0, static_cast<std::size_t>(count));
}

std::u16string WithoutTrailingBlanks(std::u16string text) {
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}

// The value a record gives its parameter, by its type code; nothing for another code.
std::optional<automation::Variant> RecordValue(const ParmForCDB& record) {
  switch (record.lType) {
    case 0:
      return automation::Variant(Utf8FromUtf16(record.lValue != 0 ? Left(record.sValue, record.lValue)
                                                                  : WithoutTrailingBlanks(record.sValue)));
    case 1:
      return automation::Variant(record.bValue != 0);
    case 2:
      return automation::Variant(record.iValue);
    case 3:
      return automation::Variant(record.lValue);
    case 4:
      return automation::Variant(record.sngValue);
    case 5:
      return automation::Variant(record.dValue);
    case 6:
      return automation::Variant(automation::Currency{record.cValue});
    case 7:
      return automation::Variant(automation::Date(record.dtValue));
    default:
      return std::nullopt;
  }
}

std::string ValueText(const automation::Variant& value) {
  return value.IsNull() ? std::string() : automation::CStr(value);
}

bool IsOutput(const ado::Parameter& parameter) {
  return parameter.Direction() == ado::adParamInputOutput || parameter.Direction() == ado::adParamOutput;
}

}  // namespace

std::string AdoErrorText(const automation::RuntimeError& failure) {
  const std::int64_t number = failure.Number();
  const std::int64_t shown =
      number > kProviderErrorsFrom && number < kProviderErrorsTo ? number - kProviderErrorsFrom : number;
  return "Error #" + std::to_string(shown) + " " + failure.Description() + " (Source: " + failure.Source() +
         ")\r\n";
}

std::string Application::GetADOError(const std::string& sText,
                                     const automation::RuntimeError& failure) const {
  if (!sText.empty()) return sText;
  std::string sError = AdoErrorText(failure);
  if (Debug() != nullptr) Debug()->LogMsg("Error", sError);
  return sError;
}

std::string Application::ExecuteSQL(std::int32_t lDiv, const std::string& sSQL,
                                    std::shared_ptr<ado::Recordset>& rsResult) {
  lRowCount_ = 0;
  lReturn_ = 0;
  const framework::TextProcedure frame(Debug(), kApplicationExecuteModule, "ExecuteSQL");
  std::string sText = CheckPermission();
  const auto onFailure = [&](const automation::RuntimeError& failure) { return GetADOError(sText, failure); };
  std::shared_ptr<ado::Command> command;
  framework::GuardedStep(
      sText,
      [&] {
        command = std::make_shared<ado::Command>();
        command->CommandText(sSQL);
        command->CommandType(ado::adCmdText);
      },
      onFailure);
  framework::GuardedStep(
      sText, [&] { sText = OpenConnection(rsResult, command, lDiv); }, onFailure);
  return sText;
}

std::string Application::OpenConnection(std::shared_ptr<ado::Recordset>& rsResult,
                                        const std::shared_ptr<ado::Command>& command, std::int32_t lDiv) {
  const framework::TextProcedure frame(Debug(), kApplicationExecuteModule, "OpenConnection");
  std::string sText = SetActiveConnection(*command, lDiv);
  const auto onFailure = [&](const automation::RuntimeError& failure) { return GetADOError(sText, failure); };
  framework::GuardedStep(
      sText,
      [&] {
        rsResult = std::make_shared<ado::Recordset>();
        rsResult->MaxRecords(lMaxRows_);
        BoundDebug().LogMsg("SQL", command->CommandText());
        command->CommandTimeout(lCommandTimeOutSec_);
        rsResult->Open(command, ado::adOpenUnspecified, ado::adLockUnspecified, ado::adCmdUnspecified);
      },
      onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        if (rsResult->State() != ado::adStateOpen) return;
        lRowCount_ = rsResult->RecordCount();
        if (lRowCount_ == 0) rsResult->Close();
      },
      onFailure);
  return sText;
}

std::string Application::SetActiveConnection(ado::Command& command, std::int32_t lDiv) {
  const framework::TextProcedure frame(Debug(), kApplicationExecuteModule, "SetActiveConnection");
  std::string sText = SetConnection(lDiv);
  framework::Step(
      sText,
      [&] {
        if (IsReady(lDiv)) command.ActiveConnection(Wrapper(lDiv).Connection());
      },
      [&](const automation::RuntimeError& failure) { return GetADOError(sText, failure); });
  return sText;
}

std::string Application::ExecuteSP(std::int32_t lDiv, const std::string& sName,
                                   std::shared_ptr<ado::Recordset>& rsResult,
                                   std::vector<std::string>& asParms) {
  lRowCount_ = 0;
  lReturn_ = 0;
  const framework::TextProcedure frame(Debug(), kApplicationExecuteModule, "ExecuteSP");
  std::string sText = CheckPermission();
  const auto onFailure = [&](const automation::RuntimeError& failure) { return GetADOError(sText, failure); };
  std::shared_ptr<ado::Command> command;
  std::shared_ptr<ado::Recordset> recordset;
  framework::GuardedStep(
      sText, [&] { sText = CreateReturnParm(sName, command); }, onFailure);
  framework::GuardedStep(
      sText, [&] { sText = CreateParmsSP(asParms, *command); }, onFailure);
  framework::GuardedStep(
      sText, [&] { sText = OpenConnection(recordset, command, lDiv); }, onFailure);
  framework::Step(
      sText,
      [&] {
        if (lRowCount_ <= 0) return;
        rsResult = recordset->Clone(ado::adLockReadOnly);
        recordset->Close();
      },
      onFailure);
  framework::GuardedStep(
      sText, [&] { sText = GetResultParms(*recordset, asParms); }, onFailure);
  framework::Step(
      sText,
      [&] {
        if (command) command->ActiveConnection(nullptr);
      },
      onFailure);
  return sText;
}

std::string Application::CreateReturnParm(const std::string& sName, std::shared_ptr<ado::Command>& command) {
  const framework::TextProcedure frame(Debug(), kApplicationExecuteModule, "CreateReturnParm");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return frame.Error(failure); };
  std::string sText;
  framework::Step(
      sText,
      [&] {
        command = std::make_shared<ado::Command>();
        command->CommandType(ado::adCmdStoredProc);
        command->CommandText(sName);
      },
      onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        command->Parameters().Append(
            ado::Command::CreateParameter("RETURN_VALUE", ado::adInteger, ado::adParamReturnValue, 0));
      },
      onFailure);
  return sText;
}

std::string Application::CreateParmsSP(const std::vector<std::string>& asParms, ado::Command& command) {
  const framework::TextProcedure frame(Debug(), kApplicationExecuteModule, "CreateParmsSP");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return frame.Error(failure); };
  std::string sText;
  std::string sLog;
  // A record of an unknown type code takes the data type of the record before it.
  std::int32_t lDataType = ado::adEmpty;
  for (const auto& element : asParms) {
    const ParmForCDB record = ReadParmForCDB(element);
    framework::GuardedStep(
        sText,
        [&] {
          if (const auto dataType = ConvertPrmDataTypeEnum(record.lType)) lDataType = *dataType;
          auto parameter = std::make_shared<ado::Parameter>();
          parameter->Type(lDataType);
          parameter->Direction(ConvertParmDirectionEnum(record.lDirection));
          if (const auto value = RecordValue(record)) {
            parameter->Value(*value);
            if (record.lType == 0) {
              // An empty input text is sent as one blank.
              if (parameter->Direction() == ado::adParamInput && automation::CStr(*value).empty()) {
                parameter->Value(automation::Variant(" "));
              }
              parameter->Size(ado::TextSize(automation::CStr(parameter->Value())));
            }
          }
          command.Parameters().Append(parameter);
          if (BoundDebug().bLogging()) sLog += ValueText(parameter->Value()) + ", ";
        },
        onFailure);
    if (!sText.empty()) break;
  }
  if (!sLog.empty()) BoundDebug().LogMsg("SQL", "Input : " + sLog);
  return sText;
}

std::string Application::GetResultParms(const ado::Recordset& recordset, std::vector<std::string>& asParms) {
  const framework::TextProcedure frame(Debug(), kApplicationExecuteModule, "GetResultParms");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return frame.Error(failure); };
  std::string sText;
  const auto& command = recordset.ActiveCommand();
  framework::Step(
      sText,
      [&] {
        if (!command) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
        lReturn_ = automation::CLng(command->Parameters().Item(0)->Value());
      },
      onFailure);
  asParms.assign(1, std::string());
  std::string sLog;
  std::size_t j = 0;
  for (std::int32_t i = 1; command && i < command->Parameters().Count(); ++i) {
    framework::GuardedStep(
        sText,
        [&] {
          const auto& parameter = command->Parameters().Item(i);
          if (!IsOutput(*parameter)) return;
          asParms.resize(j + 1);
          asParms[j] = ValueText(parameter->Value());
          ++j;
          if (BoundDebug().bLogging()) sLog += ValueText(parameter->Value()) + ", ";
        },
        onFailure);
  }
  if (!sLog.empty()) BoundDebug().LogMsg("SQL", "Output: " + sLog);
  return sText;
}

std::string Application::ExecuteCmd(std::int32_t lDiv, const std::string& sText, bool bIsStoredProc,
                                    std::shared_ptr<ado::Recordset>& rsResult,
                                    const std::shared_ptr<clsParmsForCDB>& oParms) {
  lRowCount_ = 0;
  lReturn_ = 0;
  const framework::TextProcedure frame(Debug(), kApplicationExecuteModule, "ExecuteCmd");
  std::string sError = CheckPermission();
  const auto onFailure = [&](const automation::RuntimeError& failure) {
    return GetADOError(sError, failure);
  };
  std::shared_ptr<ado::Command> command;
  framework::GuardedStep(
      sError,
      [&] {
        command = std::make_shared<ado::Command>();
        command->CommandText(sText);
        command->CommandType(bIsStoredProc ? ado::adCmdStoredProc : ado::adCmdText);
      },
      onFailure);
  if (bIsStoredProc) {
    framework::GuardedStep(
        sError,
        [&] {
          command->Parameters().Append(
              ado::Command::CreateParameter("RETURN_VALUE", ado::adInteger, ado::adParamReturnValue, 0));
        },
        onFailure);
  }
  if (oParms) {
    framework::GuardedStep(
        sError,
        [&] {
          for (const auto& entry : oParms->colParameters()) command->Parameters().Append(entry.item);
        },
        onFailure);
  }
  framework::GuardedStep(
      sError, [&] { sError = OpenConnection(rsResult, command, lDiv); }, onFailure);
  if (bIsStoredProc) {
    framework::GuardedStep(
        sError, [&] { lReturn_ = automation::CLng(command->Parameters().Item(0)->Value()); }, onFailure);
    if (oParms) {
      // The output values go back to the parameter object's SetOutputValues, which the list of
      // this library does not have.
      framework::GuardedStep(
          sError,
          [&] { throw automation::RuntimeError(automation::error::kMemberNotFound, "clsParmsForCDB"); },
          onFailure);
    }
  }
  return sError;
}

std::string Application::CreateParmsForCDB(std::shared_ptr<clsParmsForCDB>& oParms) {
  const framework::TextProcedure frame(Debug(), kApplicationExecuteModule, "CreateParmsForCDB");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return frame.Error(failure); };
  std::string sText;
  std::shared_ptr<clsParmsForCDB> list;
  framework::GuardedStep(
      sText,
      [&] {
        list.reset(new clsParmsForCDB());
        BoundDebug().SetParentClass(lClassID());
        list->ClassInitialize(oDebug());
      },
      onFailure);
  framework::GuardedStep(
      sText, [&] { oParms = list; }, onFailure);
  return sText;
}

std::string Application::BeginTrans(std::int32_t lDiv) {
  const framework::TextProcedure frame(Debug(), kApplicationExecuteModule, "BeginTrans");
  std::string sText = SetConnection(lDiv);
  framework::Step(
      sText,
      [&] {
        if (IsReady(lDiv)) sText = Wrapper(lDiv).BeginTrans();
      },
      [&](const automation::RuntimeError& failure) { return frame.Error(failure); });
  return sText;
}

std::string Application::EndTransaction(const char* sProcedure, std::int32_t lDiv,
                                        std::string (clsConnection::*end)()) {
  const framework::TextProcedure frame(Debug(), kApplicationExecuteModule, sProcedure);
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (IsReady(lDiv)) sText = (Wrapper(lDiv).*end)();
      },
      [&](const automation::RuntimeError& failure) { return frame.Error(failure); });
  return sText;
}

std::string Application::CommitTrans(std::int32_t lDiv) {
  return EndTransaction("CommitTrans", lDiv, &clsConnection::CommitTrans);
}

std::string Application::RollBack(std::int32_t lDiv) {
  return EndTransaction("RollbackTrans", lDiv, &clsConnection::RollBack);
}

}  // namespace KVNCommonDB
