#pragma once
// How every text of the engine names a fluidset of the instrument: by its number as the user counts
// them (slot 0 is fluidset 1), and a fluidset the main window's list does not show also by what it is
// to the user, so that he knows what a text speaks of when no row shows it.

#include <cstdint>
#include <string>

namespace KVNFluidConfigDLL {

// "fluidset 2"; the source fluidset "fluidset 9 (the instrument's source fluidset, ...)".
std::string FluidsetName(std::int32_t lSlot);
// The same at the head of a sentence: "Fluidset 2".
std::string FluidsetNameAtTheHead(std::int32_t lSlot);

}  // namespace KVNFluidConfigDLL
