#pragma once
// The general object of a library (clsGeneral): its two version texts and, by its build, its own
// bootstrap chain (folder, setting and diagnostics object for the library's own product name and
// folder) and a file-handling object. A failure of the chain is kept as the text sError; the
// objects made before it stay set. Members a build does not hold give an empty object.

#include <memory>
#include <optional>
#include <string>

#include "automation/runtime_error.h"
#include "diagnostics/application.h"
#include "framework/cls_file_handling.h"
#include "settings/folder.h"
#include "settings/setting.h"

namespace framework {

class Library;

class clsGeneral {
 public:
  explicit clsGeneral(const Library& library);
  ~clsGeneral();
  clsGeneral(const clsGeneral&) = delete;
  clsGeneral& operator=(const clsGeneral&) = delete;

  std::string sVersion() const;
  std::string sFullVersion() const;
  const std::shared_ptr<KVNDebugDLL::Application>& oDebug() const { return oDebug_; }
  const std::shared_ptr<KVNSettings::Setting>& oSetting() const { return oSetting_; }
  const std::shared_ptr<KVNSettings::Folder>& oFolder() const { return oFolder_; }
  // A new file-handling object on every read, or the held one where the library hands that out;
  // empty in the builds that hold none.
  std::shared_ptr<clsFileHandling> oFileHandling() const;
  const std::string& sError() const { return sError_; }

 private:
  std::optional<automation::RuntimeError> RunChain(bool bWithDiagnostics, std::string& sStep);
  void BuildChain(bool bWithFileHandling);
  void BuildSettingsOnly();
  void CreateFileHandling();

  const Library& library_;
  std::shared_ptr<KVNSettings::Folder> oFolder_;
  std::shared_ptr<KVNSettings::Setting> oSetting_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::shared_ptr<clsFileHandling> oFileHandling_;
  std::string sError_;
};

}  // namespace framework
