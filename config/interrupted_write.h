#pragma once
// What the user is told of a write the instrument stopped answering in, once he gave it up: which
// fluidset it may now hold partly written, and which one it may measure with.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KVNFluidConfigDLL {

// Whether sAction writes into a fluidset of the user's.
bool IsFluidsetWrite(std::string_view sAction);

// The warning for the action sAction on slot lFluidNr with lActiveFluidNr the active slot, or
// nothing for an action that writes no fluidset.
std::optional<std::string> InterruptedWriteWarning(std::string_view sAction, std::int32_t lFluidNr,
                                                   std::int32_t lActiveFluidNr);

// The fluidset that the action writes into: the active one for the controller speed, else lFluidNr.
std::int32_t WrittenFluidset(std::string_view sAction, std::int32_t lFluidNr, std::int32_t lActiveFluidNr);

// What the next connection tells of that write, cut short: sHeldFluid is the fluid the fluidset holds
// now, nothing when it is empty; sNotRead why that could not be read; sNotActivated why the fluidset
// active before could not be activated again (each empty when that was done).
std::string InterruptedWriteReport(std::string_view sAction, std::int32_t lFluidNr,
                                   std::int32_t lActiveFluidNr, const std::optional<std::string>& sHeldFluid,
                                   const std::string& sNotRead, const std::string& sNotActivated);

}  // namespace KVNFluidConfigDLL
