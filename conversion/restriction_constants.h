#pragma once
// The bypass constants dR1 to dR3 of the instrument's restriction as each fluid-object component
// holds them: this system's component in the restriction's record, the older one in its
// restriction type. dR1 is also the channel a KORVEX probe's model takes as its restriction length.

#include "fluidobject/interfaces/restriction.h"

namespace KVNMultiFluidDLL {

struct RestrictionConstants {
  double dR1 = 0;
  double dR2 = 0;
  double dR3 = 0;
};

// bOxal3: the restriction is one of this system's fluid-object component. A run-time error (a
// record without the constants) is raised to the caller.
RestrictionConstants RestrictionConstantsOf(const FluidObject::Restriction& restriction, bool bOxal3);

}  // namespace KVNMultiFluidDLL
