#pragma once
// The mixture text the fluid engine loads a mixture from, written from a fluidset's mixture record
// for fluidsets that carry only the record (as the mixture editor leaves them):
// "** Mix [mass %] = 30% N2 + 70% Ar", "** Mix [mol %] = ...", "** Mix [vol % at 20 °C, 1013.25 hPa]
// = ...". Numbers are written with "." whatever the regional settings.

#include <string>

#include "datamodel/fluid_set.h"
#include "datamodel/mix.h"

namespace KVNFluid2 {
class Application;
}

namespace KVNMultiFluidDLL {

// The text of the components that have a fluid name and a fraction above 0, in their order.
// Raises a run-time error naming the problem for a mixture without such a component or with a
// fraction type other than volume (0), mass (1) or mole (2).
std::string MixInfoOf(const KVNDataClassic::Mix& mix);

// The mixture text a fluidset's fluid is calculated from; "" for the single fluid of its name. The
// text the fluidset carries wins; a fluidset that holds a mixture without one (the mixture editor's
// "Mix", a blend the factory named) gets the text written from its mixture record. A fluid the
// engine knows by its name is that fluid, as the instrument itself takes it: the mixture words an
// earlier mixture left beside it make it no mixture.
std::string MixInfoToCalculate(const KVNDataClassic::FluidSet& fs, KVNFluid2::Application& engine);

}  // namespace KVNMultiFluidDLL
