#include "sensor/sensor2/application.h"

#include <string_view>
#include <utility>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "db/lookup/register_classes.h"
#include "framework/raising_procedure.h"
#include "sensor/sensor2/library.h"
#include "sensor/sensor2/old_restriction_codes.h"

namespace KVNSensor2 {

namespace {

const automation::LinkedLibrary kLookupClasses(&KVNLookupDB::RegisterClasses);

// Component types of the look-up database.
constexpr std::int32_t kRestriction = 200;
constexpr std::int32_t kSensorRestriction = 250;
constexpr std::int32_t kSensor = 300;
constexpr std::int32_t kFormulaType = 350;

constexpr const char* kCompatibleDBVersion = "V2.00";

std::string Source(std::string_view sProcedure) {
  return std::string(kApplicationModule) + "." + std::string(sProcedure);
}

// Sensor 480 revision 0 is sensor 481 revision 1.
void ReplaceSensor480(std::int32_t& lSensorCode, std::int32_t& lSensorRevCode) {
  if (lSensorCode != 480 || lSensorRevCode != 0) return;
  lSensorCode = 481;
  lSensorRevCode = 1;
}

}  // namespace

Application::Application() : ApplicationBase(ThisLibrary(), "Sens2App") {}

Application::~Application() = default;

void Application::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentID) {
  ClassInitializeRaising(std::move(oDebug), lParentID, Source("ClassInitialize"));
}

void Application::CreateDebugObject(const std::string& sProductName, const std::string& sAppPath) {
  CreateDebugObjectRaising(sProductName, sAppPath, [this](std::shared_ptr<KVNDebugDLL::Application> oDebug) {
    ClassInitialize(std::move(oDebug), -1);
  });
}

std::string Application::CreateDependencies() {
  lookup_ = automation::CreateObject<KVNLookupDB::ILookupDatabase>("KVNLookupDB.Application");
  lookup_->ClassInitialize(oDebug(), lClassID());
  lookup_->CheckDBVersion(std::string(kProductName) + " " + sFullVersion(), kCompatibleDBVersion);
  return {};
}

KVNLookupDB::ILookupDatabase& Application::Lookup() const {
  if (!lookup_) throw automation::RuntimeError(automation::error::kObjectNotSet, kProductName);
  return *lookup_;
}

std::shared_ptr<Component> Application::NewComponent(std::shared_ptr<KVNLookupDB::Component> record) {
  auto component = Component::New();
  component->ClassInitialize(oDebug(), lClassID());
  component->SetRecord(std::move(record));
  return component;
}

std::shared_ptr<Component> Application::Create2(std::int32_t lSensRestrCode, std::int32_t lSensRestrRevCode) {
  return framework::RaisingProcedure(oDebug().get(), Source("Create2"), [&] {
    return NewComponent(Lookup().Create(kSensorRestriction, lSensRestrCode, lSensRestrRevCode,
                                        {kSensor, kRestriction, kFormulaType}));
  });
}

void Application::GetRelatedCode(const char* sProcedure, std::int32_t lSensRestrCode,
                                 std::int32_t lSensRestrRevCode, std::int32_t lRelatedType,
                                 const char* sListKey, std::int32_t& lCode, std::int32_t& lRevCode) {
  framework::RaisingProcedure(oDebug().get(), Source(sProcedure), [&] {
    const LookupRecord record(
        Lookup().Create(kSensorRestriction, lSensRestrCode, lSensRestrRevCode, {lRelatedType}));
    lCode = automation::CLng(RelatedItemValue(record, sListKey, "lCompCode"));
    lRevCode = automation::CLng(RelatedItemValue(record, sListKey, "lCompRevCode"));
  });
}

void Application::GetRestrictionCode(std::int32_t lSensRestrCode, std::int32_t lSensRestrRevCode,
                                     std::int32_t& lRestrictionCode, std::int32_t& lRestrictionRevCode) {
  GetRelatedCode("GetRestrictionCode", lSensRestrCode, lSensRestrRevCode, kRestriction, "aoRestriction",
                 lRestrictionCode, lRestrictionRevCode);
}

void Application::GetSensorCode(std::int32_t lSensRestrCode, std::int32_t lSensRestrRevCode,
                                std::int32_t& lSensorCode, std::int32_t& lSensorRevCode) {
  GetRelatedCode("GetSensorCode", lSensRestrCode, lSensRestrRevCode, kSensor, "aoSensor", lSensorCode,
                 lSensorRevCode);
}

// The old code is stored before the look-up, so it stays when the look-up fails.
std::shared_ptr<Component> Application::Create(std::int32_t lSensorCode, std::int32_t lSensorRevCode,
                                               std::int32_t lRestrCode, std::int32_t lRestrRevCode) {
  return framework::RaisingProcedure(oDebug().get(), Source("Create"), [&]() -> std::shared_ptr<Component> {
    ReplaceSensor480(lSensorCode, lSensorRevCode);
    lOldRestrictionCode_ = lRestrCode;
    Convert2NewRestrictionCode(lRestrCode, lRestrRevCode);
    if (lRestrCode == lOldRestrictionCode_) {
      lOldRestrictionCode_ = Oxal23Convert2OldCode(lSensorCode, lSensorRevCode, lRestrCode, lRestrRevCode);
    }
    auto record = Lookup().Create2(kSensor, lSensorCode, lSensorRevCode, kRestriction, lRestrCode,
                                   lRestrRevCode, {kFormulaType});
    if (!record) return nullptr;
    return NewComponent(std::move(record));
  });
}

void Application::Convert2NewRestrictionCode(std::int32_t& lRestrCode, std::int32_t& lRestrRevCode) {
  ConvertToNewRestrictionCode(lRestrCode, lRestrRevCode);
}

std::int32_t Application::Oxal23Convert2OldCode(std::int32_t lSensCode,
                                                [[maybe_unused]] std::int32_t lSensRev,
                                                std::int32_t lRestrCode, std::int32_t lRestrRev) {
  const std::int32_t lOldCode = OldRestrictionCode(lSensCode, lRestrCode, lRestrRev);
  lOldRestrictionType_ = OldRestrictionType(lOldCode);
  return lOldCode;
}

void Application::GetListSensor(std::vector<std::string>& asName, std::vector<std::int32_t>& alSensorCode) {
  framework::RaisingProcedure(oDebug().get(), Source("GetListSensor"), [&] {
    automation::Variant names;
    Lookup().Find(kSensor, 0, "", false, names, alSensorCode);
    asName.clear();
    if (const auto* array = names.Array()) {
      for (const auto& name : array->elements) asName.push_back(automation::CStr(name));
    }
  });
}

void Application::GetListSensorConfig(std::int32_t lSensorCode, std::vector<std::string>& asSensorConfig,
                                      std::vector<std::int32_t>& alSensorRevCode) {
  framework::RaisingProcedure(oDebug().get(), Source("GetListSensorConfig"), [&] {
    Lookup().GetListRevisions(kSensor, lSensorCode, asSensorConfig, alSensorRevCode);
  });
}

void Application::GetListRestrictionConfig(std::int32_t lRestrictionCode,
                                           std::vector<std::string>& asRestrictionConfig,
                                           std::vector<std::int32_t>& alRestrictionRevCode) {
  framework::RaisingProcedure(oDebug().get(), Source("GetListRestrictionConfig"), [&] {
    Lookup().GetListRevisions(kRestriction, lRestrictionCode, asRestrictionConfig, alRestrictionRevCode);
  });
}

void Application::GetListRestriction(std::int32_t lSensorCode, std::int32_t lSensorRevCode,
                                     std::vector<std::string>& asName, std::vector<std::int32_t>& alCode) {
  framework::RaisingProcedure(oDebug().get(), Source("GetListRestriction"), [&] {
    ReplaceSensor480(lSensorCode, lSensorRevCode);
    Lookup().GetListRelated(kSensor, lSensorCode, lSensorRevCode, kRestriction, alCode, asName);
  });
}

}  // namespace KVNSensor2
