#pragma once
// What the valve model asks of the fluid it calculates for: its name, its phase at given
// conditions, and its density and dynamic viscosity, as a component of the fluid-property engine
// offers them; the engine's component is handed in as it is.

#include "fluid/engine/flow_fluid.h"

namespace KVNControlValve2 {

using ValveFluid = KVNFluid2::FlowFluid;

}  // namespace KVNControlValve2
