#pragma once
// The enumerations of the component's public signatures that its callers know by number only: the
// kind of unit a caller names to Unit::ConvertUnit and the quantity Orifice::Calculate solves for.

#include <cstdint>

namespace Oxal3 {

// The kind a caller says a unit is of; it changes nothing in a conversion.
enum untUnitType : std::int32_t {
  untPressure = 0,
  untTemperature = 1,
};

// What Orifice::Calculate solves for; each value bears the name of the orifice's solver for it.
enum CalculationMethod : std::int32_t {
  cmGasPinUseKv = 0,          // gas inlet pressure from Kv, outlet pressure and flow
  cmGasPoutUseKv = 1,         // gas outlet pressure from Kv, inlet pressure and flow
  cmGasFlowUseKv = 2,         // gas flow from Kv and both pressures
  cmGasKvUsePinPoutFlow = 3,  // gas Kv from both pressures and the flow
  cmLiqPinUseKv = 4,          // liquid inlet pressure
  cmLiqPoutUseKv = 5,         // liquid outlet pressure
  cmLiqFlowUseKv = 6,         // liquid flow
  cmLiqKvUsePinPoutFlow = 7,  // liquid Kv
  cmOrificeUseKv = 8,         // orifice diameter from Kv
  cmKvUseOrifice = 9,         // Kv from the orifice diameter
};

}  // namespace Oxal3
