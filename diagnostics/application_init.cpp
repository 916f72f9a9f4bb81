// Initialisation of the diagnostics object: the log settings of the program's INI file.
#include <utility>

#include "automation/conversions.h"
#include "diagnostics/application.h"
#include "diagnostics/log_place.h"
#include "diagnostics/log_settings.h"
#include "settings/error_text.h"

namespace KVNDebugDLL {

namespace {

// What a call on a missing setting or folder object fails with.
std::string ObjectNotSetText() {
  return KVNSettings::RunTimeErrorText(
      automation::RuntimeError(automation::error::kObjectNotSet, "ClassInitialize"));
}

}  // namespace

std::string Application::ClassInitialize(std::shared_ptr<KVNSettings::Setting> oSetting) {
  oSetting_ = std::move(oSetting);
  // Made whatever the rest of the initialisation meets.
  oWarning_ = std::make_shared<Warning>();
  if (!oSetting_) return ObjectNotSetText();
  std::string sError = ReadLogSwitch("Enable", "False", bLogging_);
  if (sError.empty()) sError = ReadLogSwitch("ClearLogOnStartup", "True", bClearLogOnStartup_);
  if (sError.empty()) sError = ReadLogPlace();
  return sError;
}

std::string Application::ReadLogSwitch(const char* sKey, const char* sDefault, bool& bSwitch) {
  const std::string value = oSetting_->GetProgramSetting(kLogSettings, sKey, sDefault);
  try {
    bSwitch = automation::CBool(automation::Variant(value));
  } catch (const automation::RuntimeError&) {
    // A value that is no Boolean leaves the switch as it was; only a failed read is an error.
  }
  return oSetting_->sError();
}

std::string Application::ReadLogPlace() {
  const std::shared_ptr<KVNSettings::Folder>& folder = oSetting_->oFolder();
  if (!folder) return ObjectNotSetText();
  std::string sDefaultDir;
  std::string sError = folder->GetCommonAppData(sDefaultDir);
  if (!sError.empty()) return sError;

  const LogPlaceChoice directory =
      ChooseLogFolder(oSetting_->GetProgramSetting(kLogSettings, "LogDir", sDefaultDir), sDefaultDir);
  sError = oSetting_->sError();
  if (!sError.empty()) return sError;
  sLogDirectory(directory.sValue);

  const std::string sDefaultName = folder->sProductName() + ".log";
  const LogPlaceChoice fileName = ChooseLogFileName(
      oSetting_->GetProgramSetting(kLogSettings, "LogFileName", sDefaultName), sDefaultName);
  sError = oSetting_->sError();
  sLogFileName(fileName.sValue);

  // Warned only once both are settled, so the warning's own log line goes where the log now is.
  if (directory.sWarning) AddWarning(0, kLogFolderWarning, *directory.sWarning);
  if (fileName.sWarning) AddWarning(0, kLogFileNameWarning, *fileName.sWarning);
  return sError;
}

}  // namespace KVNDebugDLL
