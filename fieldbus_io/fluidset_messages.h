#pragma once
// Messages of the fluidset reader and writer.

namespace KVNMultiFluidWriteFB {

// Given when the rules exclude "FluidNr" for a mode, which no member's mode does.
inline constexpr const char* kFluidNrNotValid = "FluidNr is not a valid parameter for this instrument.";

}  // namespace KVNMultiFluidWriteFB
