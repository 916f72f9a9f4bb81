#include "fluidobject/restriction.h"

#include "fluidobject/application.h"
#include "fluidobject/flow_conversion.h"
#include "fluidobject/fluid.h"

namespace Oxal3 {

Restriction::~Restriction() {
  if (const auto& application = oApplication()) {
    if (oFlowConversion_) application->TerminateFlowConversion(oFlowConversion_);
    if (oFluid_) application->TerminateFluid(oFluid_);
  }
}

void Restriction::SetApplication(const std::shared_ptr<Application>& oApplication) {
  oFlowConversion_ = oApplication ? oApplication->CreateFlowConversion() : nullptr;
  FlowElement::SetApplication(oApplication);
  oFluid_ = oApplication ? oApplication->CreateFluid() : nullptr;
}

}  // namespace Oxal3
