#include "tools/instrument-sim/family_controller.h"

#include <string>
#include <utility>

namespace instrument_sim {
namespace {

// The instrument's results by parameter number: capacity range, capacity, and the sensor's and
// the valve's range.
constexpr std::int32_t kCapacityNr = 21;
constexpr std::int32_t kCapacityMinimumNr = 247;
constexpr std::int32_t kCapacityMaximumNr = 248;
constexpr std::int32_t kSensorMinNr = 355;
constexpr std::int32_t kSensorMaxNr = 356;
constexpr std::int32_t kValveMinNr = 357;
constexpr std::int32_t kValveMaxNr = 358;

}  // namespace

OwnConversion FamilyController::Conversion() {
  return {{{kCapacityMinimumNr, 0.2},
           {kCapacityMaximumNr, 2.4},
           {kCapacityNr, 2.0},
           {kSensorMinNr, 0.2},
           {kSensorMaxNr, 2.4},
           {kValveMinNr, 1.85},
           {kValveMaxNr, 7.58}}};
}

void FamilyController::Equip(Instrument& node) {
  const std::pair<std::string_view, ParameterValue> settings[] = {
      {"KVNModel", std::string(kModel)},
      {"SensorCode", kSensorCode},
      {"SensorRevisionCode", kSensorRev},
      {"RestrictionCode", kRestrictionCode},
      {"RestrictionNxP", kNxP},
      {"ValveCode", kValveCode},
      {"Orifice", kOrificeMm},
  };
  for (const auto& [sName, value] : settings) node.SetValue(sName, value);
  node.SetPresent(kConvertsItselfNr, true);
  node.SetOwnConversion(Conversion());
}

}  // namespace instrument_sim
