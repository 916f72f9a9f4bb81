#include "tools/instrument-sim/family_controller.h"

#include <string>
#include <utility>

#include "tools/instrument-sim/gas_controller.h"

namespace instrument_sim {
namespace {

// The sensor's and the valve's range the instrument calculates for a fluidset, in its capacity
// unit, by parameter number.
constexpr std::int32_t kSensorMinNr = 355;
constexpr std::int32_t kSensorMaxNr = 356;
constexpr std::int32_t kValveMinNr = 357;
constexpr std::int32_t kValveMaxNr = 358;

// The ranges for the air of the customer's and the source fluidset (ln/min at 5 bar (a) inlet,
// 1 bar (a) outlet, 20 °C): the sensor's as calibrated, and the valve's (the gas controller's, 8
// with an orifice of 0.3 mm) as the sample databases' valve model gives them.
const std::pair<std::int32_t, ParameterValue> kAirRanges[] = {
    {kSensorMinNr, 0.3385817}, {kSensorMaxNr, 1.544195}, {kValveMinNr, 0.03428}, {kValveMaxNr, 1.8855}};

// A gas instrument holds the density at the fluidset's own conditions as its "Mass Flow" record,
// which the custom fluid dialog reads; the gas controller's first row names it a volume flow.
constexpr int kActualDensityRow = 0;
constexpr int kSlots[] = {GasController::kNitrogenSlot, GasController::kCustomerAirSlot,
                          GasController::kSourceSlot};

}  // namespace

OwnConversion FamilyController::Conversion() { return {{std::begin(kAirRanges), std::end(kAirRanges)}}; }

void FamilyController::Equip(Instrument& node) {
  const std::pair<std::string_view, ParameterValue> settings[] = {
      {"KVNModel", std::string(kModel)},     {"SensorCode", kSensorCode}, {"SensorRevisionCode", kSensorRev},
      {"RestrictionCode", kRestrictionCode}, {"RestrictionNxP", kNxP},
  };
  for (const auto& [sName, value] : settings) node.SetValue(sName, value);
  node.SetPresent(kConvertsItselfNr, true);
}

void FamilyController::Play(Instrument& node) {
  Equip(node);
  for (const int iSlot : kSlots) {
    node.SetValue("CapUnitTypeName", std::string("Mass Flow"), {iSlot, kActualDensityRow});
  }
  for (const int iSlot : {GasController::kCustomerAirSlot, GasController::kSourceSlot}) {
    for (const auto& [lNr, value] : kAirRanges) node.SetValue(lNr, value, {iSlot, -1});
  }
  node.SetOwnConversion(Conversion());
}

}  // namespace instrument_sim
