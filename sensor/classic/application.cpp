#include "sensor/classic/application.h"

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "framework/text_procedure.h"
#include "sensor/catalogue/register_classes.h"
#include "sensor/classic/library.h"

namespace KVNSensor {
namespace {

const automation::LinkedLibrary kSensorDBClasses(&KVNSensorDB::RegisterClasses);

constexpr const char* kApplicationModule = "Application";

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "App") {}

Application::~Application() { catalogue_.reset(); }

std::string Application::CreateDependencies() {
  catalogue_ = automation::CreateObject<KVNSensorDB::Application>("KVNSensorDB.Application");
  oDebug()->SetParentClass(lClassID());
  return catalogue_->ClassInitialize(oDebug());
}

KVNSensorDB::Application& Application::Catalogue() const {
  if (!catalogue_) throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule);
  return *catalogue_;
}

std::string Application::Create(const automation::Variant& vntSensorKey,
                                std::shared_ptr<Component>& oCompNew) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "Create");
  Terminate(oCompNew);
  std::string sText;
  framework::Step(
      sText,
      [&] {
        std::shared_ptr<KVNSensorDB::Component> oRecord;
        sText = Catalogue().Create(vntSensorKey, oRecord);
        if (!sText.empty()) return;
        auto oComponent = std::shared_ptr<Component>(new Component());
        oDebug()->SetParentClass(lClassID());
        oComponent->ClassInitialize(oDebug(), catalogue_, std::move(oRecord));
        oCompNew = std::move(oComponent);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

void Application::Terminate(std::shared_ptr<Component>& oSensor) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "Terminate");
  oSensor.reset();
}

std::string Application::GetListSensor(std::vector<std::string>& asName, std::vector<std::int32_t>& alCode) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "GetListSensor");
  std::string sText;
  framework::Step(
      sText, [&] { sText = Catalogue().GetListSensor(asName, alCode); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Application::GetListSensorConfig(const automation::Variant& vntKey,
                                             std::vector<std::string>& asConfig) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "GetListSensorConfig");
  std::string sText;
  framework::Step(
      sText, [&] { sText = Catalogue().GetListSensorConfig(vntKey, asConfig); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

}  // namespace KVNSensor
