#pragma once
// What the user is told of an instrument held in its safe state that a read found out of it: its
// controller running again, as after a power dip, put back by the program or not; and what the
// action that ran meanwhile wrote into it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KVNFluidConfigDLL {

// The controller and valve output as a read found them; no valve output where its read failed.
struct SafeStateRead {
  std::int32_t lControlMode = 0;
  std::optional<std::int32_t> lValveOut = 0;
};

// What the action sAction on slot lFluidNr wrote into the instrument, within a sentence ("wrote
// fluidset 2"); none for an action that writes nothing.
std::optional<std::string> ActionWrote(std::string_view sAction, std::int32_t lFluidNr);

// Whether the action sAction writes into the instrument (a fluidset, its activation, its settings):
// the safe state is read again right after it.
bool WritesIntoTheInstrument(std::string_view sAction);

// The instrument found as `found` was put back into its safe state: what the read showed, and where
// given, what sAction on slot lFluidNr, which ran since the safe state was last read, wrote
// meanwhile. Empty for a read that found it in its safe state.
std::string PutBackText(const SafeStateRead& found, std::optional<std::string_view> sAction,
                        std::int32_t lFluidNr);

// The instrument could not be put back into its safe state: its controller may be running.
// bIdledBeforeTheValve: the program had set control mode 4 and then failed to close the valve
// output, after which it wrote the held control mode back.
std::string ControllerMayRunText(bool bIdledBeforeTheValve);

}  // namespace KVNFluidConfigDLL
