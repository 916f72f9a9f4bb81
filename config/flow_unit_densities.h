#pragma once
// What one of a flow unit is in kg/s through the density a fluidset holds for the unit's type: the
// way an instrument given another capacity unit re-expresses the capacities it holds in it.

#include <optional>
#include <string>

#include "catalogues/units3/application.h"
#include "datamodel/fluid_set.h"

namespace KVNFluidConfigDLL {

// A flow unit as the program's unit catalogue knows it: its unit type ("Mass Flow", or the capacity
// unit type whose density turns its volume into mass) and what one of it is in kg/s or m3/s.
struct FlowUnit {
  std::string sUnitType;
  double dBasePerUnit = 0;
};

// The flow unit of that name as the unit catalogue converts it; nothing for a unit it does not hold
// or that is no flow.
std::optional<FlowUnit> FlowUnitIn(KVNUnit3::Application& oUnitComp, const std::string& sUnit);

// What one of the unit is in kg/s with the density oDensities holds for the unit's type; nothing
// where it holds none.
std::optional<double> KgsPerUnit(const FlowUnit& unit, const KVNDataClassic::FluidSet& oDensities);

}  // namespace KVNFluidConfigDLL
