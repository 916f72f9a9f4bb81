#pragma once
// What the user is told of a write the instrument stopped answering in, once he gave it up: which
// fluidset it may now hold partly written, and which one it may measure with.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KVNFluidConfigDLL {

// The warning for the action sAction on slot lFluidNr with lActiveFluidNr the active slot, or
// nothing for an action that writes no fluidset.
std::optional<std::string> InterruptedWriteWarning(std::string_view sAction, std::int32_t lFluidNr,
                                                   std::int32_t lActiveFluidNr);

}  // namespace KVNFluidConfigDLL
