#include "fluidobject/oxal2/flow_conversion.h"

#include "fluidobject/oxal2/fluid.h"
#include "fluidobject/oxal2/inner_of.h"

namespace Oxal2 {

void FlowConversion::SetFluids(std::shared_ptr<FluidObject::Fluid> oFluidFrom,
                               std::shared_ptr<FluidObject::Fluid> oFluidTo) {
  oFlowConversion_->SetFluids(InnerOf<Fluid>(oFluidFrom.get()), InnerOf<Fluid>(oFluidTo.get()));
}

}  // namespace Oxal2
