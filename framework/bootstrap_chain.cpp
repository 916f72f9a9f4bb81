#include "framework/bootstrap_chain.h"

#include "automation/class_registry.h"
#include "diagnostics/register_classes.h"
#include "settings/register_classes.h"

namespace framework {

namespace {

const automation::LinkedLibrary kSettingsClasses(&KVNSettings::RegisterClasses);
const automation::LinkedLibrary kDiagnosticsClasses(&KVNDebugDLL::RegisterClasses);

constexpr const char* kSettingsStep = "KVNSettings.dll";
constexpr const char* kDiagnosticsStep = "KVNDebugDLL.dll";

}  // namespace

std::string BootstrapChain::CreateFolder(const std::string& sProductName, const std::string& sAppPath) {
  sStep_ = kSettingsStep;
  oFolder = automation::CreateObject<KVNSettings::Folder>("KVNSettings.Folder");
  return oFolder->ClassInitialize(sProductName, sAppPath);
}

std::string BootstrapChain::CreateSetting() {
  sStep_ = kSettingsStep;
  oSetting = automation::CreateObject<KVNSettings::Setting>("KVNSettings.Setting");
  return oSetting->ClassInitialize(oFolder);
}

std::string BootstrapChain::CreateDiagnostics() {
  sStep_ = kDiagnosticsStep;
  oDebug = automation::CreateObject<KVNDebugDLL::Application>("KVNDebugDLL.Application");
  return oDebug->ClassInitialize(oSetting);
}

}  // namespace framework
