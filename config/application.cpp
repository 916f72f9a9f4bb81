#include "config/application.h"

#include <string_view>
#include <utility>

#include "automation/runtime_error.h"
#include "automation/text.h"
#include "config/library.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr const char* kApplicationModule = "Application";
constexpr const char* kDefaultCustomer = "KVN";

}  // namespace

Application::Application()
    : TextApplication(ThisLibrary(), "MervaneDLL"),
      owed_([this] { return OwedFile(); },
            [this](const std::string& sFailure) { LogOwedNotSaved(sFailure); }) {}

Application::~Application() { components_.Release(oData_); }

void Application::lApp(std::int32_t lValue) {
  if (lApp_ == 0) lApp_ = lValue;
}

std::string Application::CreateDependencies() { return Initialize(); }

// Each creation only while no text came back; the components made before a failure stay.
std::string Application::Initialize() {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "Initialize");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  DetermineAppVariant();
  framework::Step(
      sText, [&] { sCustomer_ = CustomerWord(); }, onFailure);
  components_.Create(lApp_, oDebug(), lClassID(), oData_, sText, onFailure);
  return sText;
}

void Application::DetermineAppVariant() {
  if (lApp_ != 0) return;
  const std::string_view prefix = std::string_view(sCalCertString_).substr(0, 2);
  if (prefix == "YQ") {
    lApp_ = 2;
  } else if (prefix == "jW") {
    lApp_ = -1;
  } else {
    lApp_ = 1;
  }
}

// A setting of blanks only counts as none; any other is kept as read.
std::string Application::CustomerWord() const {
  if (lApp_ != 1) return kDefaultCustomer;
  const auto& oSetting = oDebug()->oSetting();
  if (!oSetting) throw automation::RuntimeError(automation::error::kObjectNotSet, kDeliverable);
  std::string sSetting = oSetting->GetLocalSetting("Program Settings", "Customer");
  return automation::Trim(sSetting).empty() ? kDefaultCustomer : sSetting;
}

std::shared_ptr<KVNFluid::Component> Application::oKVNFluid() const {
  const EngineComponent* oEngine = components_.Engine();
  if (lApp_ != 1 || oEngine == nullptr) return nullptr;
  return oEngine->oKVNFluid();
}

std::string Application::InitializeConversion(const std::string& sInfo) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "InitializeConversion");
  std::string sText;
  framework::Step(
      sText, [&] { sText = Engine().CreateOxalObjects(sInfo); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  sCalcInfo_ = sInfo;
  return sText;
}

}  // namespace KVNFluidConfigDLL
