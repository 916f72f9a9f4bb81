#include "framework/application_base.h"

#include <utility>

#include "automation/resume_next.h"
#include "framework/bootstrap_chain.h"
#include "framework/cls_general.h"
#include "framework/mod_main.h"

namespace framework {

ApplicationBase::ApplicationBase(Library& library, std::string sClassKey)
    : library_(library), sClassKey_(std::move(sClassKey)) {
  library_.ApplicationConstructed();
}

ApplicationBase::~ApplicationBase() {
  library_.ReleaseSharedIfLast();
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  oDebug_.reset();
  library_.ApplicationDestroyed();
}

std::string ApplicationBase::sVersion() const {
  const auto& general = library_.General();
  return general ? general->sVersion() : std::string();
}

std::string ApplicationBase::sFullVersion() const {
  const auto& general = library_.General();
  return general ? general->sFullVersion() : std::string();
}

std::string ApplicationBase::ProductOrOwn(const std::string& sProductName) const {
  return sProductName.empty() ? library_.sProductName() : sProductName;
}

std::string ApplicationBase::FolderOrOwn(const std::string& sAppPath) const {
  return sAppPath.empty() ? library_.sFolder() : sAppPath;
}

KVNDebugDLL::Application& ApplicationBase::BoundDebug() const {
  if (!oDebug_)
    throw automation::RuntimeError(automation::error::kObjectNotSet, "Application.ClassInitialize");
  return *oDebug_;
}

// Registers the library in the application register of the diagnostics object's setting object;
// gives that object's error text of its previous call.
std::string ApplicationBase::RegisterComponent() {
  const auto& setting = BoundDebug().oSetting();
  if (!setting)
    throw automation::RuntimeError(automation::error::kObjectNotSet, "Application.ClassInitialize");
  setting->RegisterComponent(library_.sName(), sFullVersion(), library_.sFolder(),
                             std::string(library_.Profile().sRegisteredExtension));
  return setting->sError();
}

// Each statement goes on after a failure, whose text replaces the one before; a step that needs
// what failed fails again.
std::string ApplicationBase::ClassInitializeReturningText(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  library_.CreateGeneralAtClassInitialize();
  const auto& general = library_.General();
  std::string sText = general ? general->sError() : std::string();
  if (!sText.empty()) return sText;

  const std::string sModule(library_.Profile().sApplicationModule);
  std::int32_t lTraceID = 0;
  automation::ResumeNext steps([&](const automation::RuntimeError& failure) {
    // Without a diagnostics object the text is written here; there is nothing to trace it with.
    sText = oDebug_ ? oDebug_->Error(lTraceID, failure)
                    : sModule + ".ClassInitialize(Error " + std::to_string(failure.Number()) + "): \r\n" +
                          failure.Description();
  });
  steps.Run([&] { oDebug_ = std::move(oDebug); })
      .Run([&] { lTraceID = BoundDebug().Push(sModule, "ClassInitialize"); })
      .Run([&] { lClassID_ = BoundDebug().LogClassInit(sClassKey_); });
  if (library_.Profile().bRegistersComponent) {
    steps.Run([&] {
      const std::string sSettingError = RegisterComponent();
      if (sText.empty()) sText = sSettingError;
    });
  }
  steps.Run([&] {
    if (sText.empty()) sText = CreateDependencies();
  });
  steps.Run([&] { BoundDebug().Pop(lTraceID); });
  return sText;
}

void ApplicationBase::ClassInitializeRaising(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                                             std::int32_t lParentID, std::string_view sProcedure) {
  try {
    library_.CreateGeneralAtClassInitialize();
    oDebug_ = std::move(oDebug);
    lClassID_ = BoundDebug().LogClassInit2(sClassKey_, lParentID);
    if (library_.Profile().bRegistersComponent) RegisterComponent();
    CreateDependencies();
  } catch (...) {
    const auto failure = automation::ToRuntimeError(std::current_exception());
    if (oDebug_ && oDebug_->IsErrorNow(failure)) oDebug_->RaiseError(std::string(sProcedure));
    throw failure;
  }
}

// Stops at the first text that is not empty; a run-time error becomes the error information of
// the step that failed.
std::string ApplicationBase::CreateDebugObjectReturningText(const std::string& sProductName,
                                                            const std::string& sAppPath) {
  const std::string sProduct = ProductOrOwn(sProductName);
  const std::string sFolder = FolderOrOwn(sAppPath);
  if (oDebug_) return "";
  BootstrapChain chain;
  std::string sText;
  const auto failure = automation::Attempt([&] {
    sText = chain.CreateFolder(sProduct, sFolder);
    if (sText.empty()) sText = chain.CreateSetting();
    if (sText.empty()) sText = chain.CreateDiagnostics();
    if (sText.empty()) sText = ClassInitializeReturningText(chain.oDebug);
  });
  if (failure) {
    sText = library_.Main().FormatErrorInformation(failure->Number(), "Application", "CreateDebugObject",
                                                   chain.sStep());
  }
  return sText;
}

void ApplicationBase::CreateDebugObjectRaising(
    const std::string& sProductName, const std::string& sAppPath,
    const std::function<void(std::shared_ptr<KVNDebugDLL::Application>)>& classInitialize) {
  const std::string sProduct = ProductOrOwn(sProductName);
  const std::string sFolder = FolderOrOwn(sAppPath);
  if (oDebug_) return;
  BootstrapChain chain;
  const auto failure = automation::Attempt([&] {
    chain.CreateFolder(sProduct, sFolder);
    chain.CreateSetting();
    chain.CreateDiagnostics();
    classInitialize(chain.oDebug);
  });
  if (!failure) return;
  throw automation::RuntimeError(
      failure->Number(), failure->Source(),
      ErrorInformationText(ErrorInformationLayout::kNewer, failure->Number(), failure->Description(),
                           library_.Profile().sApplicationModule, "CreateDebugObject", failure->Source(),
                           chain.sStep()));
}

}  // namespace framework
