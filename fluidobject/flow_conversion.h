#pragma once
// FlowConversion: a flow conversion of the flow-element models: converts a flow between two fluids. Here: its
// life in the factory, with a unit object of its own.

#include "fluidobject/flow_element.h"

namespace Oxal3 {

class FlowConversion : public FlowElement {
 public:
  FlowConversion() : FlowElement("FlowC", true) {}
};

}  // namespace Oxal3
