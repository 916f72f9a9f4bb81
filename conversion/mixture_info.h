#pragma once
// The mixture text the fluid engine loads a mixture from, written from a fluidset's mixture record
// for fluidsets that carry only the record (as the mixture editor leaves them):
// "** Mix [mass %] = 30% N2 + 70% Ar", "** Mix [mol %] = ...", "** Mix [vol % at 20 °C, 1013.25 hPa]
// = ...". Numbers are written with "." whatever the regional settings.

#include <string>

#include "datamodel/mix.h"

namespace KVNMultiFluidDLL {

// The text of the components that have a fluid name and a fraction above 0, in their order.
// Raises a run-time error naming the problem for a mixture without such a component or with a
// fraction type other than volume (0), mass (1) or mole (2).
std::string MixInfoOf(const KVNDataClassic::Mix& mix);

}  // namespace KVNMultiFluidDLL
