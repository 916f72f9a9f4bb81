#pragma once
// The six collections every factory of the process shares: made by the first ClassInitialize that
// finds them missing and released, in the same order, when the last factory ends.

#include <memory>

#include "fluidobject/collection.h"
#include "fluidobject/flow_conversion.h"
#include "fluidobject/fluid.h"
#include "fluidobject/orifice.h"
#include "fluidobject/restriction.h"
#include "fluidobject/sensor.h"
#include "fluidobject/unit.h"

namespace Oxal3 {

struct LibraryCollections {
  std::shared_ptr<Collection<FlowConversion>> FlowConversions;
  std::shared_ptr<Collection<Fluid>> Fluids;
  std::shared_ptr<Collection<Unit>> Units;
  std::shared_ptr<Collection<Restriction>> Restrictions;
  std::shared_ptr<Collection<Sensor>> Sensors;
  std::shared_ptr<Collection<Orifice>> Orifices;
};

LibraryCollections& SharedCollections();

// Each collection that does not exist, made under the tree node lParentID in the order above.
void MakeMissingCollections(const std::shared_ptr<KVNDebugDLL::Application>& oDebug, std::int32_t lParentID);
void ReleaseCollections();

}  // namespace Oxal3
