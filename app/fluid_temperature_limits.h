#pragma once
// The fluid temperatures the engine knows a fluid's calculation takes at an inlet pressure, as the
// windows judge a temperature by them: the fluidset editor's temperature box, and the mixture
// editor's offer of other conditions.

#include <string>
#include <vector>

#include "app/core/fluid_temperature_limit.h"
#include "fluidobject/fluid_temperature_ends.h"

namespace Mervane {

// The ends known for sFluid at dPupBara (bar (a)), each as the limit it sets: the highest one a
// ceiling, the lowest one a floor.
std::vector<FluidTemperatureLimit> FluidTemperatureLimitsOf(const std::string& sFluid, double dPupBara,
                                                            const Oxal3::FluidTemperatureEnds& ends);

}  // namespace Mervane
