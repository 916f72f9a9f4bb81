#pragma once
// The identity table of the curves that need no table of their own: (0, 0) and (1.3, 1.3).

#include <string>

#include "datamodel/fluid_set.h"

namespace KVNMultiFluidDLL {

// The fluidset's table emptied, then the two points in the unit given; the first refused point
// ends it and its text is the result.
std::string WriteIdentityTable(KVNDataClassic::FluidSet& fluidSet, const std::string& sUnit);

}  // namespace KVNMultiFluidDLL
