// Members of the physics layer that are not built yet. Each answers, in its own frame, the text
// of run-time error 438, as a call of a member the object does not support would; each moves
// into the file of its concern when it is built.

#include <string>

#include "conversion/calculations.h"

namespace KVNMultiFluidDLL {

std::string Calculations::DetermineValveCapacity(const FluidSetRef& /*oFluidset*/, const FluidRef& /*oFluid*/,
                                                 const KVNFluidRef& /*oKVNFluid*/, double /*dOrificeMm*/,
                                                 double& /*dMinFlowKgs*/, double& /*dMaxFlowKgs*/,
                                                 std::string& /*sWarning*/,
                                                 std::string& /*sIgnorableWarning*/) {
  return NotBuilt("DetermineValveCapacity");
}

}  // namespace KVNMultiFluidDLL
