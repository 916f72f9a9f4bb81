#pragma once
// Whether a fluidset holds a mixture. A fluidset holds one when its mixture has components, whatever
// its fluid is called: a blend the factory named keeps its own name, and only the mixture editor
// names the fluid of the mixture it writes "Mix".

#include "datamodel/fluid_set.h"
#include "datamodel/mix.h"

namespace KVNDataClassic {

// The name the mixture editor gives the fluid of a mixture it writes.
inline constexpr const char* kMixtureFluidName = "Mix";

// True when a component counts in its mixture: it has a fluid name and a fraction above 0.
bool IsMixtureComponent(const MixComponent& component);

// True when the mixture has such a component.
bool HasMixtureComponents(const Mix& mix);

// True when the fluidset's fluid has the mixture editor's name.
bool HasMixtureEditorsName(const FluidSet& fs);

// True when the fluidset holds a mixture: mixture components, whatever its fluid is called, or the
// mixture editor's name (a mixture without a usable component, which is refused where it is used).
bool HoldsMixture(const FluidSet& fs);

}  // namespace KVNDataClassic
