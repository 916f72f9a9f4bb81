#pragma once
// What the sensor calculations ask of a fluid: its name, its phase, and its density, heat
// capacity, dynamic viscosity and thermal conductivity, as a component of the fluid-property engine
// offers them; the engine's component is handed in as it is.

#include "fluid/engine/thermal_fluid.h"

namespace KVNSensor2 {

using SensorFluid = KVNFluid2::ThermalFluid;

}  // namespace KVNSensor2
