#pragma once
// Messages of the fluidset reader and writer.

#include <cstdint>
#include <string>

namespace KVNMultiFluidWriteFB {

// The warning of an activation after which the instrument's active fluidset is another one.
inline std::string FluidsetNotActivated(std::int32_t lFluidNr) {
  return "Fluidset " + std::to_string(lFluidNr + 1) + " cannot be activated.";
}

// Given when the rules exclude "FluidNr" for a mode, which no member's mode does.
inline constexpr const char* kFluidNrNotValid = "FluidNr is not a valid parameter for this instrument.";

}  // namespace KVNMultiFluidWriteFB
