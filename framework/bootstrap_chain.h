#pragma once
// The bootstrap chain: a folder object for a product, a setting object over it and a diagnostics
// object over that, each created by its registered name and initialised. Each step returns the
// text its ClassInitialize returned; a run-time error (a class that cannot be created, a call that
// fails) is raised, and sStep() then names the library of the step that failed.

#include <memory>
#include <string>

#include "diagnostics/application.h"
#include "settings/folder.h"
#include "settings/setting.h"

namespace framework {

class BootstrapChain {
 public:
  std::string CreateFolder(const std::string& sProductName, const std::string& sAppPath);
  std::string CreateSetting();
  std::string CreateDiagnostics();

  // "KVNSettings.dll" or "KVNDebugDLL.dll": the library of the step that runs or ran last.
  const std::string& sStep() const { return sStep_; }

  std::shared_ptr<KVNSettings::Folder> oFolder;
  std::shared_ptr<KVNSettings::Setting> oSetting;
  std::shared_ptr<KVNDebugDLL::Application> oDebug;

 private:
  std::string sStep_;
};

}  // namespace framework
