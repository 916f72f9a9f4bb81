#pragma once
// Orifice: an orifice of the flow-element models. Here: its life in the factory, with a unit object of its
// own.

#include "fluidobject/flow_element.h"

namespace Oxal3 {

class Orifice : public FlowElement {
 public:
  Orifice() : FlowElement("Orif", true) {}
};

}  // namespace Oxal3
