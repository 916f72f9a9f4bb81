#pragma once
// The sensor component's calculations against the sample look-up database: components by
// combination code, a fluid double, the warnings held and the failure of a call.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/lookup/library_state.h"
#include "tests/sensor/sensor2/fluid_double.h"
#include "tests/sensor/sensor2/sensor2_test_environment.h"

namespace KVNSensor2::testing {

class CalculationTest : public Sensor2TestEnvironment {
 protected:
  std::shared_ptr<Component> Pair(std::int32_t lCode, std::int32_t lRev = 0) const {
    return factory->Create2(lCode, lRev);
  }

  // The held warnings as "level number text", in order.
  std::vector<std::string> Warnings() const {
    std::vector<std::int32_t> alLevel;
    std::vector<std::int32_t> alWarning;
    std::vector<std::string> asWarning;
    oDebug->GetWarnings(alLevel, alWarning, asWarning);
    std::vector<std::string> warnings;
    for (std::size_t i = 0; i < asWarning.size(); ++i) {
      if (alWarning[i] == 0) continue;  // the empty list's one entry
      warnings.push_back(std::to_string(alLevel[i]) + " " + std::to_string(alWarning[i]) + " " +
                         asWarning[i]);
    }
    return warnings;
  }

  struct TreeEvent {
    std::string sEvent;   // "Init" or "Term"
    std::string sObject;  // "Client0001.Sens2App0002.oSensRestr0003"
    std::string sLine;
  };
  // The object-tree lines of the log, in order.
  std::vector<TreeEvent> TreeEvents() const {
    std::vector<TreeEvent> events;
    for (const auto& line : Log("ObjTree")) {
      const std::string path = line.substr(line.find(' ') + 1);  // "Init Client0001.NxP0003 ..."
      const std::string sEvent = path.substr(0, path.find(' '));
      const std::string sObject = path.substr(sEvent.size() + 1);
      events.push_back({sEvent, sObject.substr(0, sObject.find(' ')), path});
    }
    return events;
  }

  // The object-tree events ("Init", "Term") of the objects registered under the client as sKey.
  std::vector<std::string> LifeUnderClient(const std::string& sKey) const {
    std::vector<std::string> life;
    for (const auto& [sEvent, sObject, sLine] : TreeEvents()) {
      if (!sObject.substr(sObject.rfind('.') + 1).starts_with(sKey)) continue;
      life.push_back(sObject.starts_with("Client0001." + sKey) ? sEvent : "elsewhere: " + sLine);
    }
    return life;
  }

  // The object-tree events of the objects that components register directly under themselves, as
  // "Init clsMedium" or "Term NxP", in order.
  std::vector<std::string> LifeUnderComponents() const {
    std::vector<std::string> life;
    for (const auto& [sEvent, sObject, sLine] : TreeEvents()) {
      const auto component = sObject.find(".oSensRestr");
      if (component == std::string::npos) continue;
      const auto child = sObject.find('.', component + 1);
      if (child == std::string::npos) continue;
      std::string sKey = sObject.substr(child + 1);
      if (sKey.find('.') != std::string::npos) continue;
      sKey = sKey.substr(0, sKey.find_last_not_of("0123456789") + 1);
      life.push_back(sEvent + " " + sKey);
    }
    return life;
  }

  // The same events from the lBefore-th on.
  std::vector<std::string> LifeSince(std::size_t lBefore) const {
    const auto life = LifeUnderComponents();
    return {life.begin() + static_cast<std::ptrdiff_t>(lBefore), life.end()};
  }

  // Sets one data item of a combination in the copy of the look-up database.
  void SetItem(std::int32_t lCode, std::int32_t lDataNameCode, const std::string& sValue) const {
    ChangeLookup("UPDATE comp_tblData SET DataValue = '" + sValue +
                 "' WHERE CompTypeCode = 250 AND CompCode = " + std::to_string(lCode) +
                 " AND DataNameCode = " + std::to_string(lDataNameCode));
  }

  // Sets one data item and drops the components the look-up database holds, so that the next
  // component made reads it.
  void SetItemAfresh(std::int32_t lCode, std::int32_t lDataNameCode, const std::string& sValue) const {
    SetItem(lCode, lDataNameCode, sValue);
    KVNLookupDB::State().cache.Clear();
  }

  // The look-up database's warnings of its start are not the calculations'.
  std::shared_ptr<Application> factory = [this] {
    auto started = NewFactory();
    oDebug->ClearWarning();
    return started;
  }();
  FluidDouble fluid;
  std::string sPhase = "g";
  std::string sCalcInfo = "QQQQQQQQ";
};

// Data name codes of the sample combinations' items.
constexpr std::int32_t kR4 = 2512;
constexpr std::int32_t kSensorInfoDeltaT = 2518;
constexpr std::int32_t kSensorDeltaT = 2519;
constexpr std::int32_t kPhase = 2520;
constexpr std::int32_t kFormulaSensorMinMax = 2521;
constexpr std::int32_t kSensorMin = 2522;
constexpr std::int32_t kSensorMax = 2523;
constexpr std::int32_t kLinCrit = 2524;
constexpr std::int32_t kMaxLinCrit = 2525;
constexpr std::int32_t kCurved2AirLimit = 2527;
constexpr std::int32_t kMinMaxUnit = 2528;
constexpr std::int32_t kMinSignal = 2529;
constexpr std::int32_t kRestrictionMax = 2532;
constexpr std::int32_t kS0 = 2533;
constexpr std::int32_t kS1 = 2534;
constexpr std::int32_t kS2 = 2535;

}  // namespace KVNSensor2::testing
