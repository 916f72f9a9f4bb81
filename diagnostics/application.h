#pragma once
// The diagnostics object every component receives: the call trace, the held error and its
// texts, numbered warnings, the tree of live component objects and the log file.
// It is used on one thread; the object tree is shared by the thread's diagnostics objects.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/keyed_collection.h"
#include "automation/runtime_error.h"
#include "diagnostics/cls_err_infos.h"
#include "diagnostics/cls_err_log.h"
#include "diagnostics/err_info.h"
#include "diagnostics/error.h"
#include "diagnostics/log_timestamp.h"
#include "diagnostics/object_tree.h"
#include "diagnostics/warning.h"
#include "diagnostics/warning_list.h"
#include "settings/setting.h"

namespace KVNDebugDLL {

class Application {
 public:
  Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Binds the setting object and reads section "Log Settings" of the program's INI file; returns
  // "" or the error text. Called once, right after creation, before any other member.
  std::string ClassInitialize(std::shared_ptr<KVNSettings::Setting> oSetting);
  const std::shared_ptr<KVNSettings::Setting>& oSetting() const { return oSetting_; }
  // The warning renderer, made by ClassInitialize; warning texts are rendered only while its
  // unit catalogue is set.
  const std::shared_ptr<Warning>& oWarning() const { return oWarning_; }

  // Log settings and log file.
  bool bLogging() const { return bLogging_; }
  void bLogging(bool value) { bLogging_ = value; }
  const std::string& sLogFileName() const { return sLogFileName_; }
  void sLogFileName(std::string value);
  const std::string& sLogDirectory() const { return sLogDirectory_; }
  void sLogDirectory(std::string value);
  void LogMsg(const std::string& sKey, const std::string& sMsg);
  void LogInfo(const std::string& sLogInfo);
  void UserSaid(const std::string& sComment);
  void ClearLog();
  // Where log lines take their date and time from.
  void SetLogClock(LogClock clock);

  // Call trace. Push returns the new frame's ID (1, 2, ... per object) or -1; Pop returns
  // the ID when that frame was open, else -1.
  std::int32_t Push(const std::string& sModName, const std::string& sSubName);
  std::int32_t Pop(std::int32_t lID);
  std::shared_ptr<ErrInfo> GetErrInfo(std::int32_t lID) const;
  void GetErrInfoTrace(std::vector<std::string>& asErrInfoTrace) const;

  // Version of this library and the folder it was loaded from.
  std::string sVersion() const;
  std::string sFullVersion() const;
  std::string sKVNDebugDLLPath() const;

  // Text-returning error style: records the failure in frame lID, logs its block and returns
  // the error text; clears the failure given and the held error. A caught run-time error or a
  // temporary record is taken by value.
  std::string Error(std::int32_t lID, KVNDebugDLL::Error& oErrInput);
  std::string Error(std::int32_t lID, const KVNDebugDLL::Error& failure);

  // Raising error style.
  void SetError(const KVNDebugDLL::Error& oErr);
  void MoveError(KVNDebugDLL::Error& oErr1, KVNDebugDLL::Error& oErr2);
  bool IsErrorNow(const KVNDebugDLL::Error& oErr);
  [[noreturn]] void RaiseError(const std::string& sProcName);
  [[noreturn]] void RaiseUserError(std::int32_t lErr, const std::string& sSource, const std::string& sError);
  std::string LogError(const std::string& sProcName, std::string& sWarning, std::string& sMessage);
  std::string LogError(const std::string& sProcName);
  bool IsKnownError(const KVNDebugDLL::Error& oErr);
  bool bIgnoreUnknownError() const { return bIgnoreUnknownError_; }
  void bIgnoreUnknownError(bool value) { bIgnoreUnknownError_ = value; }
  // Reads and clears the flag.
  bool bIsUnknownError();

  // Queries on the held error.
  bool IsError() const;
  bool IsErrorSpecific(std::int32_t lError = -1) const;
  bool IsUserError(std::int32_t lUserError = -1) const;
  bool IsRuntimeError() const;
  bool IsRuntimeErrorSpecific(std::int32_t lRuntimeError = -1) const;
  std::int32_t GetErrorNumber() const;
  std::string GetErrorString() const;
  void ClearError();
  void ClearErrorSpecific(std::int32_t lError);
  void ClearUserErrorSpecific(std::int32_t lUserError);

  // Numbered warnings (numbers 513 to 65535); -1 for a level or number means any.
  void AddWarning(std::int32_t lLevel, std::int32_t lWarning, const std::string& sWarning);
  void AddWarnings(const std::vector<std::int32_t>& alLevel, const std::vector<std::int32_t>& alWarning,
                   const std::vector<std::string>& asWarning);
  void GetWarnings(std::vector<std::int32_t>& alLevel, std::vector<std::int32_t>& alWarning,
                   std::vector<std::string>& asWarning) const;
  void ClearWarning(std::int32_t lLevel = -1, std::int32_t lWarning = -1);
  // Removes only the warning of that level, number and text, so that one component can take back
  // its own warning without dropping another's of the same number.
  void ClearWarningText(std::int32_t lLevel, std::int32_t lWarning, const std::string& sWarning);
  bool IsWarning(std::int32_t lLevel = -1, std::int32_t lWarning = -1) const;
  bool GetWarning(std::int32_t lLevel, std::int32_t lWarning, std::string& sWarning);
  bool GetProcessedWarning(std::int32_t lLevel, std::int32_t lWarning, std::string& sWarning);
  bool GetMsg(bool bProcessMsg, std::int32_t lLevel, std::int32_t lWarning, std::string& sWarning);
  bool GetProcessedWarnings(std::int32_t lLevel, std::vector<std::int32_t>& alWarning,
                            std::vector<std::string>& asWarning);

  // Object tree.
  void SetParentClass(std::int32_t lParentId);
  std::int32_t LogClassInit(const std::string& sPrefix);
  std::int32_t LogClassInit2(const std::string& sPrefix, std::int32_t lParentId);
  void LogClassTerm(std::int32_t lClassID);

 private:
  std::string ReadLogSwitch(const char* sKey, const char* sDefault, bool& bSwitch);
  std::string ReadLogPlace();
  bool IsLogEnabled(const std::string& sCategory);
  std::string CategorySwitch(const std::string& sCategory);
  void ClearLogBeforeFirstLine();
  void RecordFailure(ErrInfo& frame, const KVNDebugDLL::Error& failure) const;
  std::string ErrorText(const ErrInfo& frame, const KVNDebugDLL::Error& failure) const;
  std::string DescribeFailure(std::int32_t lID, const KVNDebugDLL::Error& failure);
  void SplitWarnings(std::string& sWarning, std::string& sMessage) const;
  void Render(std::string& sText);

  clsErrInfos colErrInfos_;
  clsErrLog oErrLog_;
  std::shared_ptr<ObjectTree> tree_;
  std::shared_ptr<clsClass> oNextClass_;
  std::shared_ptr<KVNSettings::Setting> oSetting_;
  bool bLogging_ = false;
  bool bClearLogOnStartup_ = false;
  bool bLogCleared_ = false;
  std::string sLogFileName_;
  std::string sLogDirectory_;
  automation::KeyedCollection<bool> colLogEnabled_;
  KVNDebugDLL::Error oError_;
  std::int32_t lLastErrorNumber_ = 0;
  WarningList warnings_;
  std::shared_ptr<Warning> oWarning_;
  bool bIgnoreUnknownError_ = false;
  bool bIsUnknownError_ = false;
  // None until the first Error call, so no frame ID is taken as already answered.
  std::optional<std::int32_t> lLastErrorID_;
  std::string sLastError_;
};

}  // namespace KVNDebugDLL
