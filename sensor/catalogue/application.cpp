#include "sensor/catalogue/application.h"

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "db/lookup/library.h"
#include "framework/text_procedure.h"
#include "sensor/catalogue/library.h"
#include "sensor/catalogue/old_items.h"
#include "sensor/catalogue/sensor_key.h"
#include "sensor/sensor2/register_classes.h"

namespace KVNSensorDB {
namespace {

const automation::LinkedLibrary kSensor2Classes(&KVNSensor2::RegisterClasses);

// The restriction of the sensor alone, and the two sensor-only restrictions of other ranges that
// a sensor without it is not described by unless it has nothing else.
constexpr std::int32_t kSensorOnly = 67;
constexpr std::int32_t kSensorOnlyLow = 66;
constexpr std::int32_t kSensorOnlyHigh = 68;
constexpr std::int32_t kSensorType = 300;

bool IsUserError(const automation::RuntimeError& failure, std::int32_t lNumber) {
  return static_cast<std::uint32_t>(failure.Number()) ==
         (static_cast<std::uint32_t>(automation::error::kUserErrorBase) |
          static_cast<std::uint32_t>(lNumber));
}

struct HeaderItem {
  const char* sKey;
  automation::Variant vntValue;
  std::int32_t lStringLength;
  std::int32_t lDataTypeCode;
  bool bComp;
};

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "SensorDBApp") {}

Application::~Application() { sensor2_.reset(); }

std::string Application::CreateDependencies() {
  sensor2_ = automation::CreateObject<KVNSensor2::Application>("KVNSensor2.Application");
  sensor2_->ClassInitialize(oDebug(), lClassID());
  return "";
}

KVNSensor2::Application& Application::Sensor2() const {
  if (!sensor2_) throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule);
  return *sensor2_;
}

std::string Application::Create(const automation::Variant& vntKey, std::shared_ptr<Component>& oSensor) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "Create");
  Terminate(oSensor);
  std::string sText;
  auto oRecord = std::make_shared<Component>();
  framework::Step(
      sText, [&] { sText = CreateInternal(vntKey, *oRecord); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  if (sText.empty()) oSensor = std::move(oRecord);
  return sText;
}

std::string Application::CreateInternal(const automation::Variant& vntKey, Component& oComp) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "CreateInternal");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::int32_t lCode = -1;
  std::int32_t lRevision = 0;
  std::string sText;
  framework::Step(
      sText, [&] { sText = SplitKey(vntKey, lCode, lRevision); }, onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        if (oDebug()) oDebug()->SetParentClass(lClassID());
        oComp.ClassInitialize(oDebug());
        oComp.sKey(automation::CStr(vntKey));
      },
      onFailure);
  std::shared_ptr<KVNSensor2::Component> oModel;
  framework::GuardedStep(
      sText, [&] { oModel = SensorComponent(lCode, lRevision); }, onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        if (!oModel) throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule);
        sText = AddHeader(oComp, lCode, lRevision, *oModel);
      },
      onFailure);
  framework::GuardedStep(
      sText,
      [&] {
        for (const auto& oItem : oModel->NewEnum()) {
          sText = AddData(oComp, *oItem, *oModel);
          if (!sText.empty()) return;
        }
      },
      onFailure);
  framework::GuardedStep(
      sText, [&] { sText = NameSensor(oComp); }, onFailure);
  return sText;
}

// A sensor without a sensor-only record (the look-up database's user error 542) is described by
// another of its restrictions; every other failure is passed on.
std::shared_ptr<KVNSensor2::Component> Application::SensorComponent(std::int32_t lCode,
                                                                    std::int32_t lRevision) {
  try {
    if (auto oModel = Sensor2().Create(lCode, lRevision, kSensorOnly, 0)) return oModel;
  } catch (const automation::RuntimeError& failure) {
    if (!IsUserError(failure, KVNLookupDB::kErrUnknownRelationType)) throw;
    if (oDebug()) oDebug()->ClearError();
  }
  std::vector<std::string> asName;
  std::vector<std::int32_t> alCode;
  Sensor2().GetListRestriction(lCode, lRevision, asName, alCode);
  std::int32_t lRestriction = kSensorOnlyHigh;
  for (const std::int32_t lListed : alCode) {
    if (lListed != kSensorOnlyLow && lListed != kSensorOnlyHigh) {
      lRestriction = lListed;
      break;
    }
  }
  return Sensor2().Create(lCode, lRevision, lRestriction, 0);
}

std::string Application::AddHeader(Component& oComp, std::int32_t lCode, std::int32_t lRevision,
                                   const KVNSensor2::Component& oModel) {
  const std::string sName = oModel.sSensorName();
  const HeaderItem items[] = {
      {"CompCode", lCode, 0, 2, true},
      {"CompName", sName, 50, 2, true},
      {"sName", sName, 50, 2, false},
      {"sConfiguration", oModel.sSensorConfiguration(), 50, 2, false},
      {"CompActual", true, 0, 4, true},
      {"CompHistIndex", lRevision, 0, 2, true},
      {"CompHistEditedBy", "#N/A", 50, 3, true},
      {"CompHistEditedOn", std::int32_t{0}, 0, 2, true},
      {"CompHistIndexLast", std::int32_t{0}, 0, 2, true},
      {"lCompTypeCode", kSensorType, 0, 2, true},
      {"lCompTypeDIV", std::int32_t{60}, 0, 2, true},
      {"sCompTypeName", "Sensor", 50, 3, true},
      {"sCompTypeVersion", "#N/A", 50, 3, true},
      {"sCompTypeDate", "#N/A", 50, 3, true},
      {"sDBDate", "#N/A", 50, 3, true},
  };
  std::string sText;
  for (const auto& item : items) {
    automation::Variant vntValue = item.vntValue;
    sText = oComp.AddInternal(item.sKey, vntValue, item.lStringLength, "Deprecated", item.lDataTypeCode,
                              item.bComp);
    if (!sText.empty()) break;
  }
  return sText;
}

std::string Application::AddData(Component& oComp, const KVNLookupDB::ComponentData& oItem,
                                 const KVNSensor2::Component& oModel) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "AddData");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const auto unitOf = [&] {
          const auto unit = oModel.oData(automation::Variant("sMinMaxUnit"));
          if (!unit) {
            throw automation::RuntimeError(automation::error::kObjectNotSet, kApplicationModule,
                                           "The sensor record has a range but no item sMinMaxUnit.");
          }
          return automation::CStr(unit->vntValue());
        };
        const auto lSensorCode = [&] {
          return automation::CLng(oComp.oData(automation::Variant("CompCode"))->vntValue());
        };
        const std::string& sKey = oItem.sDataKey();
        const bool bRange = sKey == "dSensorMin" || sKey == "dSensorMax" || sKey == "sMinMaxUnit";
        auto item = ToOldItem(sKey, oItem.vntValue(), bRange ? lSensorCode() : 0, unitOf);
        if (!item) return;
        sText = oComp.AddInternal(item->sKey, item->vntValue, item->lStringLength, "Depricated",
                                  item->lDataTypeCode, item->bComp);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

// Old readers take the sensor's code and revision from "lCompCode" and "lCompHistIndex", which the
// copy would leave naming the sensor-restriction pair (and without a revision at all).
std::string Application::NameSensor(Component& oComp) {
  automation::Variant vntCode = oComp.oData(automation::Variant("CompCode"))->vntValue();
  automation::Variant vntRevision = oComp.oData(automation::Variant("CompHistIndex"))->vntValue();
  automation::Variant vntType(kSensorType);
  std::string sText = oComp.AddInternal("lCompCode", vntCode, 0, "Deprecated", 2, true);
  if (sText.empty()) sText = oComp.AddInternal("lCompHistIndex", vntRevision, 0, "Deprecated", 2, true);
  if (sText.empty()) sText = oComp.AddInternal("lCompTypeCode", vntType, 0, "Deprecated", 2, true);
  return sText;
}

void Application::Terminate(std::shared_ptr<Component>& oComp) {
  framework::TextProcedure procedure(oDebug().get(), "Application", "Terminate");
  if (!oComp) return;
  (void)automation::Attempt([&] {
    std::vector<std::string> asKey;
    for (const auto& entry : *oComp) asKey.push_back(entry.item->sKey());
    for (const auto& sKey : asKey) (void)oComp->Remove(automation::Variant(sKey));
  });
  oComp.reset();
}

std::string Application::GetListSensor(std::vector<std::string>& asName, std::vector<std::int32_t>& alCode) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "GetListSensor");
  std::string sText;
  framework::Step(
      sText, [&] { Sensor2().GetListSensor(asName, alCode); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

std::string Application::GetListSensorConfig(const automation::Variant& vntKey,
                                             std::vector<std::string>& asConfig) {
  framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "GetListSensorConfig");
  std::int32_t lCode = -1;
  std::int32_t lRevision = 0;
  std::string sKeyText;
  framework::Step(
      sKeyText, [&] { sKeyText = SplitKey(vntKey, lCode, lRevision); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  std::string sText;
  framework::Step(
      sText,
      [&] {
        std::vector<std::int32_t> alRevision;
        Sensor2().GetListSensorConfig(lCode, asConfig, alRevision);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText.empty() ? sKeyText : sText;
}

}  // namespace KVNSensorDB
