#pragma once
// The sensor component's calculations against the sample look-up database: components by
// combination code, a fluid double, the warnings held and the failure of a call.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

  // The object-tree events ("Init", "Term") of the objects registered under the client as sKey.
  std::vector<std::string> LifeUnderClient(const std::string& sKey) const {
    std::vector<std::string> life;
    for (const auto& line : Log("ObjTree")) {
      const std::string path = line.substr(line.find(' ') + 1);  // "Init Client0001.NxP0003 ..."
      const std::string sEvent = path.substr(0, path.find(' '));
      std::string sObject = path.substr(sEvent.size() + 1);
      sObject = sObject.substr(0, sObject.find(' '));
      if (!sObject.substr(sObject.rfind('.') + 1).starts_with(sKey)) continue;
      life.push_back(sObject.starts_with("Client0001." + sKey) ? sEvent : "elsewhere: " + path);
    }
    return life;
  }

  // Sets one data item of a combination in the copy of the look-up database.
  void SetItem(std::int32_t lCode, std::int32_t lDataNameCode, const std::string& sValue) const {
    ChangeLookup("UPDATE comp_tblData SET DataValue = '" + sValue +
                 "' WHERE CompTypeCode = 250 AND CompCode = " + std::to_string(lCode) +
                 " AND DataNameCode = " + std::to_string(lDataNameCode));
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
constexpr std::int32_t kSensorInfoDeltaT = 2518;
constexpr std::int32_t kSensorDeltaT = 2519;
constexpr std::int32_t kPhase = 2520;
constexpr std::int32_t kSensorMax = 2523;
constexpr std::int32_t kMinMaxUnit = 2528;

}  // namespace KVNSensor2::testing
