#include "conversion/restriction_constants.h"

#include "automation/conversions.h"
#include "fluidobject/interfaces/restriction_type.h"

namespace KVNMultiFluidDLL {

RestrictionConstants RestrictionConstantsOf(const FluidObject::Restriction& restriction, bool bOxal3) {
  if (bOxal3) {
    return {automation::CDbl(restriction.Item("dR1")), automation::CDbl(restriction.Item("dR2")),
            automation::CDbl(restriction.Item("dR3"))};
  }
  const auto type = restriction.oType();
  return {type->dR1(), type->dR2(), type->dR3()};
}

}  // namespace KVNMultiFluidDLL
