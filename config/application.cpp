#include "config/application.h"

#include <string_view>
#include <type_traits>
#include <utility>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "catalogues/units3/register_classes.h"
#include "config/library.h"
#include "config/multifluidfile/register_classes.h"
#include "conversion/register_classes.h"
#include "datamodel/register_classes.h"
#include "fieldbus_io/register_classes.h"
#include "fluid/facade/register_classes.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

const automation::LinkedLibrary kConversionClasses(&KVNMultiFluidDLL::RegisterClasses);
const automation::LinkedLibrary kDataModelClasses(&KVNDataClassic::RegisterClasses);
const automation::LinkedLibrary kWriterClasses(&KVNMultiFluidWriteFB::RegisterClasses);
const automation::LinkedLibrary kUnitClasses(&KVNUnit3::RegisterClasses);
const automation::LinkedLibrary kFluidClasses(&KVNFluid::RegisterClasses);
const automation::LinkedLibrary kFileClasses(&KVNMultiFluidFile::RegisterClasses);

constexpr const char* kApplicationModule = "Application";
constexpr const char* kDefaultCustomer = "KVN";

}  // namespace

Application::Application()
    : TextApplication(ThisLibrary(), "MervaneDLL"),
      owed_([this] { return OwedFile(); },
            [this](const std::string& sFailure) { LogOwedNotSaved(sFailure); }) {}

// The components go in this order, the engine component last, after it took the data object back.
Application::~Application() {
  oFluidComp_.reset();
  oUnitComp_.reset();
  oFileComp_.reset();
  oWriteFB_.reset();
  if (oEngine_) {
    oEngine_->TerminateData(oData_);
    oEngine_.reset();
  }
}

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
  const auto createUnderThis = [&](auto& oComponent, const char* sName) {
    using Component = typename std::remove_reference_t<decltype(oComponent)>::element_type;
    framework::GuardedStep(
        sText,
        [&] {
          oDebug()->SetParentClass(lClassID());
          oComponent = automation::CreateObject<Component>(sName);
          sText = oComponent->ClassInitialize(oDebug());
        },
        onFailure);
  };
  framework::GuardedStep(
      sText,
      [&] {
        oDebug()->SetParentClass(lClassID());
        oEngine_ = EngineComponent::Create(lApp_ == 1);
        sText = oEngine_->ClassInitialize(oDebug());
      },
      onFailure);
  framework::GuardedStep(
      sText, [&] { sText = oEngine_->CreateData(oData_); }, onFailure);
  createUnderThis(oWriteFB_, "KVNMultiFluidWriteFB.Application");
  if (lApp_ == 2) createUnderThis(oFileComp_, KVNMultiFluidFile::FileComponent::kName);
  if (lApp_ == 1) {
    createUnderThis(oUnitComp_, "KVNUnit3.Application");
    createUnderThis(oFluidComp_, "KVNFluid.Application");
  }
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
  if (lApp_ != 1 || !oEngine_) return nullptr;
  return oEngine_->oKVNFluid();
}

std::string Application::InitializeConversion(const std::string& sInfo) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "InitializeConversion");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        if (!oEngine_) throw automation::RuntimeError(automation::error::kObjectNotSet, kDeliverable);
        sText = oEngine_->CreateOxalObjects(sInfo);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  sCalcInfo_ = sInfo;
  return sText;
}

}  // namespace KVNFluidConfigDLL
