#pragma once
// Sensor: a sensor of the flow-element models. Here: its life in the factory, bound to the factory that made
// it.

#include "fluidobject/flow_element.h"

namespace Oxal3 {

class Sensor : public FlowElement {
 public:
  Sensor() : FlowElement("Sens", false) {}
};

}  // namespace Oxal3
