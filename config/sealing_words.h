#pragma once
// What the words of a sealing check name and ask for, as its caller decides them: the fluid the check
// is asked about, and what the user does after setting a condition its advice asks for, so that the
// program uses that condition.

#include <string_view>

namespace KVNFluidConfigDLL {

// The fluid a check is asked about: the fluidset's current fluid, or a component of a mixture being
// given, which is no fluid of the fluidset (yet) and is named as the component it is.
enum class SealedFluid { kCurrentFluid, kMixtureComponent };

// The step that has the program use a condition set in the fluidset editor's boxes, where nothing
// else does: "Calculate range" calculates the fluidset again with the conditions typed. A
// conversion the seals refuse is one of that editor's calculations.
inline constexpr std::string_view kTakenByCalculateRange = "press \"Calculate range\"";

}  // namespace KVNFluidConfigDLL
