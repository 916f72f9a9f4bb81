#pragma once
// The flow units a simulated instrument expresses its capacities in, and what one of each is: kg/s
// for a mass flow unit, m3/s of the volume of its unit type for the others, which the density the
// instrument holds for that capacity unit type turns into a mass flow.

#include <optional>
#include <string_view>

namespace instrument_sim {

struct FlowUnit {
  std::string_view sName;
  // The capacity unit type whose density turns the volume into mass; empty for a mass flow.
  std::string_view sUnitType;
  // kg/s or m3/s in one unit.
  double dBasePerUnit;
};

// The unit of that name, letter case ignored; none for a unit the instrument cannot convert
// (a pressure, a free unit text).
std::optional<FlowUnit> FindFlowUnit(std::string_view sName);

}  // namespace instrument_sim
