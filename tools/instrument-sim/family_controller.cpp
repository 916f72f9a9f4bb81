#include "tools/instrument-sim/family_controller.h"

#include <string>
#include <utility>

#include "tools/instrument-sim/family_conversion.h"
#include "tools/instrument-sim/gas_controller.h"

namespace instrument_sim {
namespace {

// The sensor's and the valve's range the instrument calculates for a fluidset, in its capacity
// unit, by parameter number: those of the air of the customer's and the source fluidset.
const std::pair<std::int32_t, ParameterValue> kAirRanges[] = {{355, kCalibratedAirLnMin.dSensorMin},
                                                              {356, kCalibratedAirLnMin.dSensorMax},
                                                              {357, kCalibratedAirLnMin.dValveMin},
                                                              {358, kCalibratedAirLnMin.dValveMax}};

// The sensor's and the valve's range, minimum and maximum each, by parameter number.
constexpr std::int32_t kFirstRangeNr = 355;
constexpr std::int32_t kLastRangeNr = 358;

// A gas instrument holds the density at the fluidset's own conditions as its "Mass Flow" record,
// which the custom fluid dialog reads; the gas controller's first row names it a volume flow.
constexpr int kActualDensityRow = 0;
constexpr int kSlots[] = {GasController::kNitrogenSlot, GasController::kCustomerAirSlot,
                          GasController::kSourceSlot};

}  // namespace

OwnConversion FamilyController::Conversion() { return {{}, &FamilyConversion, &FamilyCheck}; }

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
  // The nitrogen set at the factory holds the ranges the instrument calculated for it, as every
  // fluidset of a family instrument does; a new fluidset made from it starts from them.
  for (const OwnConversion::Calculated& cell : FamilyConversion(node, GasController::kNitrogenSlot)) {
    if (cell.lNr >= kFirstRangeNr && cell.lNr <= kLastRangeNr)
      node.SetValue(cell.lNr, cell.value, {GasController::kNitrogenSlot, cell.iRow});
  }
  node.SetOwnConversion(Conversion());
}

}  // namespace instrument_sim
