#pragma once
// Restriction: a restriction of the flow-element models. Here: its life in the factory, with a flow
// conversion, a unit object and a fluid of its own, made through the factory when it is bound to
// it and ended through the factory when it ends.

#include <memory>

#include "fluidobject/flow_element.h"

namespace Oxal3 {

class FlowConversion;
class Fluid;

class Restriction : public FlowElement {
 public:
  Restriction() : FlowElement("Restr", true) {}
  ~Restriction();
  Restriction(const Restriction&) = delete;
  Restriction& operator=(const Restriction&) = delete;

  void SetApplication(const std::shared_ptr<Application>& oApplication);

 private:
  std::shared_ptr<FlowConversion> oFlowConversion_;
  std::shared_ptr<Fluid> oFluid_;
};

}  // namespace Oxal3
