#include "fluidobject/oxal2/flow_conversion.h"

#include "fluidobject/oxal2/fluid.h"
#include "fluidobject/oxal2/inner_of.h"

namespace Oxal2 {

void FlowConversion::SetFluids(const std::shared_ptr<KVNMath::Oxal2Fluid>& oFluidFrom,
                               const std::shared_ptr<KVNMath::Oxal2Fluid>& oFluidTo) {
  oFlowConversion_->SetFluids(InnerOf<Fluid>(oFluidFrom.get()), InnerOf<Fluid>(oFluidTo.get()));
}

}  // namespace Oxal2
