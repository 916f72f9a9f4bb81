#pragma once
// What the user is told of an action on a fluidset that the instrument stopped answering in, once he
// gave it up: a write, which may have left the fluidset partly written, or a read or an activation
// of another fluidset than the active one (or the read of them all), after which the instrument may
// still measure with that one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KVNFluidConfigDLL {

// Whether sAction, cut short, may leave something owed: it writes into a fluidset of the user's,
// or activates another fluidset than the active one.
bool IsInterruptibleAction(std::string_view sAction);

// Whether sAction only reads or activates the one fluidset it is given: on the active one it leaves
// the instrument as it was.
bool IsFluidsetRead(std::string_view sAction);

// Whether sAction, cut short, leaves nothing of the user's in a fluidset, only another fluidset
// than the active one active: the reads, the read of every fluidset, the activation.
bool LeavesOnlyAnotherFluidsetActive(std::string_view sAction);

// The warning for the action sAction on slot lFluidNr with lActiveFluidNr the active slot, or
// nothing for an action that leaves nothing to tell (one that is no such action, a read or an
// activation of the active fluidset). bKnownAgain: the instrument reports a serial number, by which
// the program knows it again at a later connection and activates the fluidset active before.
std::optional<std::string> InterruptedWriteWarning(std::string_view sAction, std::int32_t lFluidNr,
                                                   std::int32_t lActiveFluidNr, bool bKnownAgain);

// The fluidset that the action works on: the active one for the controller speed, else lFluidNr.
std::int32_t WrittenFluidset(std::string_view sAction, std::int32_t lFluidNr, std::int32_t lActiveFluidNr);

// What the next connection tells of that action, cut short: sHeldFluid is the fluid the fluidset holds
// now, nothing when it is empty; sNotRead why that could not be read; sNotActivated why the fluidset
// active before could not be activated again (each empty when that was done). A read or an
// activation held nothing of the user's, so only the activation of the one active before is told.
std::string InterruptedWriteReport(std::string_view sAction, std::int32_t lFluidNr,
                                   std::int32_t lActiveFluidNr, const std::optional<std::string>& sHeldFluid,
                                   const std::string& sNotRead, const std::string& sNotActivated);

}  // namespace KVNFluidConfigDLL
