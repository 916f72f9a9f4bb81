#include "framework/cls_general.h"

#include "automation/runtime_error.h"
#include "framework/bootstrap_chain.h"
#include "framework/library.h"
#include "framework/version_text.h"

namespace framework {

namespace {

constexpr const char* kClsGeneralModule = "clsGeneral";
constexpr const char* kProcedure = "Class_Initialize";
constexpr const char* kFileHandlingStep = "clsFileHandling";

}  // namespace

clsGeneral::clsGeneral(const Library& library) : library_(library) {
  switch (library.Profile().build) {
    case GeneralBuild::kA:
      BuildChain(true);
      break;
    case GeneralBuild::kB:
      BuildChain(false);
      break;
    case GeneralBuild::kC:
      BuildSettingsOnly();
      break;
    case GeneralBuild::kD:
      CreateFileHandling();
      break;
    case GeneralBuild::kE:
      break;
  }
}

clsGeneral::~clsGeneral() {
  // Released in this order; no member of them is called.
  oFileHandling_.reset();
  oSetting_.reset();
  oFolder_.reset();
  oDebug_.reset();
}

std::string clsGeneral::sVersion() const {
  const auto& version = library_.Version();
  return library_.Profile().bProgramVersionText ? ProgramShortVersion(version) : LibraryShortVersion(version);
}

std::string clsGeneral::sFullVersion() const {
  const auto& version = library_.Version();
  return library_.Profile().bProgramVersionText ? ProgramFullVersion(version) : FullVersion(version);
}

std::shared_ptr<clsFileHandling> clsGeneral::oFileHandling() const {
  if (!oFileHandling_ || library_.Profile().bHandsOutHeldFileHandling) return oFileHandling_;
  return std::make_shared<clsFileHandling>(library_.sProductName());
}

// Each step runs whatever the step before returned, and its text replaces the one before; a
// run-time error ends the chain at once and is handed back with the library of the step that
// failed. The objects made stay set.
std::optional<automation::RuntimeError> clsGeneral::RunChain(bool bWithDiagnostics, std::string& sStep) {
  BootstrapChain chain;
  auto failure = automation::Attempt([&] {
    sError_ = chain.CreateFolder(library_.sProductName(), library_.sFolder());
    sError_ = chain.CreateSetting();
    if (bWithDiagnostics) sError_ = chain.CreateDiagnostics();
  });
  oFolder_ = chain.oFolder;
  oSetting_ = chain.oSetting;
  oDebug_ = chain.oDebug;
  sStep = chain.sStep();
  return failure;
}

void clsGeneral::BuildChain(bool bWithFileHandling) {
  std::string sStep;
  if (const auto failure = RunChain(true, sStep)) {
    sError_ = library_.Main().FormatErrorInformation(failure->Number(), kClsGeneralModule, kProcedure, sStep);
  } else if (bWithFileHandling) {
    CreateFileHandling();
  }
}

void clsGeneral::BuildSettingsOnly() {
  std::string sStep;
  if (const auto failure = RunChain(false, sStep)) {
    sError_ = "Can't read from '" + library_.sProductName() +
              ".ini'\r\n  Error: " + std::to_string(failure->Number()) +
              "\r\n  Description: " + failure->Description();
  }
}

void clsGeneral::CreateFileHandling() {
  const auto failure = automation::Attempt(
      [&] { oFileHandling_ = std::make_shared<clsFileHandling>(library_.sProductName()); });
  if (failure) {
    if (library_.Profile().bRaisesChainFailure) {
      throw automation::RuntimeError(failure->Number(), "clsGeneral.Class_Initialize",
                                     std::string(kFileHandlingStep) + ": " + failure->Description());
    }
    sError_ = library_.Main().FormatErrorInformation(failure->Number(), kClsGeneralModule, kProcedure,
                                                     kFileHandlingStep);
  }
}

}  // namespace framework
