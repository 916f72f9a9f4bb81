#include "valve/controlvalve/application.h"

#include <utility>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "framework/text_procedure.h"
#include "valve/controlvalve/library.h"
#include "valve/valveassy/register_classes.h"

namespace KVNControlValve {
namespace {

const automation::LinkedLibrary kValveAssyClasses(&KVNValveAssy::RegisterClasses);

constexpr const char* kApplicationModule = "Application";

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "AppCV") {}

Application::~Application() { oValveAssyApp_.reset(); }

std::string Application::CreateDependencies() {
  oValveAssyApp_ = automation::CreateObject<KVNValveAssy::Application>("KVNValveAssy.Application");
  oDebug()->SetParentClass(lClassID());
  return oValveAssyApp_->ClassInitialize(oDebug());
}

KVNValveAssy::Application& Application::Catalogue() const {
  if (!oValveAssyApp_) {
    throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule,
                                   "The valve-assembly catalogue is not created.");
  }
  return *oValveAssyApp_;
}

std::string Application::Create(const automation::Variant& vntValveAssyKey,
                                std::shared_ptr<Component>& oCompNew) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "Create");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        std::shared_ptr<KVNValveAssy::Component> oValveAssy;
        sText = Catalogue().Create(vntValveAssyKey, oValveAssy);
        if (!sText.empty()) return;
        auto oComponent = std::shared_ptr<Component>(new Component());
        oDebug()->SetParentClass(lClassID());
        oComponent->InitComponent(oDebug(), oValveAssyApp_, std::move(oValveAssy));
        Terminate(oCompNew);
        oCompNew = std::move(oComponent);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

void Application::Terminate(std::shared_ptr<Component>& oControlValve) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "Terminate");
  oControlValve.reset();
}

std::string Application::GetListValveAssy(const std::string& sPhase, const std::string& sFunction,
                                          std::vector<std::string>& asValveAssies) {
  return Catalogue().GetListValveAssy(sPhase, sFunction, asValveAssies);
}

std::string Application::GetListOrifice(std::vector<double>& adOrifices,
                                        const std::shared_ptr<KVNValveAssy::Component>& oValveAssy) {
  return Catalogue().GetListOrifice(adOrifices, oValveAssy);
}

std::string Application::GetListValveAssyConfig(const automation::Variant& vntKey,
                                                std::vector<std::string>& asConfig) {
  return Catalogue().GetListValveAssyConfig(vntKey, asConfig);
}

}  // namespace KVNControlValve
