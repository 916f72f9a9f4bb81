#pragma once
// What the user is told of an instrument held in its safe state that a read found out of it: its
// controller running again, as after a power dip, put back by the program or not; what the action
// that ran meanwhile wrote into it; and where in the action the user asked for the program found it
// so, and how that action ended.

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

// Where, in the action the user asked for (or the program's own work), its first read found the
// instrument out of its safe state: before the action wrote anything of its own, while it wrote (its
// pass then ran again from the start, or stopped), right after it wrote all of it, or later, at a
// step of its own after its write.
enum class FoundWhen { kBefore, kWhile, kRightAfter, kAfter };

// What the action sAction on slot lFluidNr had written when the read found the instrument so, and
// what it did afterwards: bFinished, it did all it was to do; else it stopped. Empty for an action
// that writes nothing.
std::string ActionStoryText(FoundWhen when, bool bFinished, std::string_view sAction, std::int32_t lFluidNr);

// The instrument could not be put back into its safe state: its controller may be running.
// bIdledBeforeTheValve: the program had set control mode 4 and then failed to close the valve
// output, after which it wrote the held control mode back.
std::string ControllerMayRunText(bool bIdledBeforeTheValve);

}  // namespace KVNFluidConfigDLL
