#include "sensor/catalogue/component.h"

#include <string>

#include "automation/conversions.h"
#include "diagnostics/application.h"

namespace KVNSensorDB {
namespace {

constexpr catalogues::RecordBuild kSensorBuild{"CompSens", "oSensor", false};

// The value a new item of the type letter starts with.
automation::Variant DefaultOf(const std::string& sPrefix) {
  if (sPrefix == "d") return 0.0;
  if (sPrefix == "l") return std::int32_t{0};
  if (sPrefix == "s") return std::string();
  if (sPrefix == "dt") return automation::Date{0.0};
  if (sPrefix == "b") return false;
  return {};
}

}  // namespace

Component::Component() : catalogues::Component(kSensorBuild) {}

std::shared_ptr<catalogues::ComponentData> Component::oData(const automation::Variant& vntDataKey) {
  if (auto item = catalogues::Component::oData(vntDataKey)) return item;
  return AddDefault(vntDataKey);
}

std::shared_ptr<catalogues::ComponentData> Component::AddDefault(const automation::Variant& vntDataKey) {
  std::string sKeyText;
  std::string sText;
  if (const auto failure = automation::Attempt([&] { sKeyText = automation::CStr(vntDataKey); })) {
    sText = failure->Description();
  }
  // Read without adding: the name of the record must not itself become a default item.
  const auto nameItem = catalogues::Component::oData(automation::Variant("sCompName"));
  std::string sMessage = "Component '" + sKey() + "' (";
  if (nameItem) {
    (void)automation::Attempt([&] { sMessage += automation::CStr(nameItem->vntValue()); });
  }
  sMessage += "), property '" + sKeyText + "'";
  const std::string sHead = nameItem ? sMessage : std::string();
  if (oDebug()) oDebug()->LogMsg("Warning", sHead + " does not exist in database!");

  std::string sName;
  std::string sPrefix;
  if (sText.empty()) sText = SplitKey(sKeyText, sName, sPrefix);
  if (sText.empty()) {
    automation::Variant vntValue = DefaultOf(sPrefix);
    sText = AddInternal(sKeyText, vntValue, 0, "User defined", 0, false);
  }
  if (!sText.empty()) {
    if (oDebug()) oDebug()->LogMsg("Error", sHead + ": " + sText);
    return nullptr;
  }
  return catalogues::Component::oData(automation::Variant(sKeyText));
}

}  // namespace KVNSensorDB
