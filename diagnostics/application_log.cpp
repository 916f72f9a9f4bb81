// Log settings, per-category switches and the log file of the diagnostics object.
#include <utility>

#include "automation/text.h"
#include "diagnostics/application.h"
#include "diagnostics/log_settings.h"

namespace KVNDebugDLL {

void Application::sLogFileName(std::string value) {
  sLogFileName_ = value;
  oErrLog_.sFileName(std::move(value));
}

void Application::sLogDirectory(std::string value) {
  if (value == sLogDirectory_) return;
  sLogDirectory_ = value;
  oErrLog_.sDirectory(std::move(value));
}

void Application::SetLogClock(LogClock clock) { oErrLog_.SetClock(std::move(clock)); }

std::string Application::CategorySwitch(const std::string& sCategory) {
  if (!oSetting_) return {};
  const std::string value = oSetting_->GetProgramSetting(kLogSettings, "Log" + sCategory);
  return oSetting_->sError().empty() ? value : std::string();
}

bool Application::IsLogEnabled(const std::string& sCategory) {
  // The switch is looked up once per category; TRUE or FALSE in any case decide, anything else
  // follows the master switch as it is at that moment.
  if (!colLogEnabled_.Contains(sCategory)) {
    const std::string value = automation::ToUpper(CategorySwitch(sCategory));
    colLogEnabled_.Add(value == "TRUE" || (value != "FALSE" && bLogging_), sCategory);
  }
  const bool enabled = colLogEnabled_.Item(sCategory);
  if (enabled) ClearLogBeforeFirstLine();
  return enabled;
}

void Application::ClearLogBeforeFirstLine() {
  if (bClearLogOnStartup_ && !bLogCleared_) bLogCleared_ = oErrLog_.ClearLogOnStartup().empty();
}

void Application::LogMsg(const std::string& sKey, const std::string& sMsg) {
  if (IsLogEnabled(sKey) && !sLogDirectory_.empty()) oErrLog_.LogMsg(sKey, sMsg);
}

void Application::LogInfo(const std::string& sLogInfo) {
  if (!bLogging_) return;
  ClearLogBeforeFirstLine();
  if (!sLogDirectory_.empty()) oErrLog_.LogInfo(sLogInfo);
}

void Application::UserSaid(const std::string& sComment) {
  if (bLogging_ && !sLogDirectory_.empty()) oErrLog_.UserSaid(sComment);
}

void Application::ClearLog() { bLogCleared_ = oErrLog_.ClearLog().empty(); }

}  // namespace KVNDebugDLL
