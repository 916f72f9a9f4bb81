/*
 * Turns an action cut short by a lost connection into the text the user reads about it. A fixed
 * table maps the action's name to the kind of touch it makes on a fluidset, and both the yes-or-no
 * questions and the two texts are decided from that kind. The warning speaks of what may have
 * happened and what to do next; the report speaks of what was found in the instrument and whether
 * its active fluidset could be activated again. Nothing here keeps state or talks to the
 * instrument: the caller passes in the slots and the results.
 */
#include "config/interrupted_write.h"

#include <algorithm>
#include <array>

namespace KVNFluidConfigDLL {

namespace {

// kRead reads one fluidset, kReadAll every one in turn; each activates the fluidset it reads.
enum class Touch { kWrite, kRemoval, kRead, kReadAll, kActivation };

struct InterruptibleAction {
  std::string_view sName;
  Touch touch;
  // The controller speed goes into the active fluidset, whichever slot asked for it; the others
  // activate the slot they work on.
  bool bWritesTheActiveFluidset;
};

// The size is spelled out, so it has to follow the rows: one too large would add nameless entries
// of kind kWrite, and one too small does not compile.
constexpr std::array<InterruptibleAction, 11> kInterruptibleActions{
    {{"WriteFluidset", Touch::kWrite, false},
     {"WriteFluidsetBasic", Touch::kWrite, false},
     {"ClearFluidset", Touch::kRemoval, false},
     {"WriteControllerSpeed", Touch::kWrite, true},
     {"ReadFluidset", Touch::kRead, false},
     {"ReadFluidsetBasic", Touch::kRead, false},
     {"ReadFluidsetCapUnitTypes", Touch::kRead, false},
     {"ReadFluidsetWithoutLUT", Touch::kRead, false},
     {"ReadDiagnostic", Touch::kRead, false},
     {"ReadFluidsetsBasic", Touch::kReadAll, false},
     {"ActivateFluidset", Touch::kActivation, false}}};

// Slots count from 0 and the user's numbers from 1: slot 0 is "fluidset 1".
std::string FluidsetName(std::int32_t lSlot) { return "fluidset " + std::to_string(lSlot + 1); }

// The action's word at the head of a sentence.
std::string Doing(Touch touch) {
  // kWrite leaves the switch for the return below it, which also gives a value on every path.
  switch (touch) {
    case Touch::kRemoval:
      return "Removing ";
    case Touch::kRead:
    case Touch::kReadAll:
      return "Reading ";
    case Touch::kActivation:
      return "Activating ";
    case Touch::kWrite:
      break;
  }
  return "Writing ";
}

// What the action worked on: the fluidset, or all of them.
std::string Subject(Touch touch, std::int32_t lFluidNr) {
  return touch == Touch::kReadAll ? "the fluidsets" : FluidsetName(lFluidNr);
}

// Whether the action leaves nothing of the user's in a fluidset, only another one active.
bool OnlyActivates(Touch touch) {
  return touch == Touch::kRead || touch == Touch::kReadAll || touch == Touch::kActivation;
}

// The name must match exactly, case included. The pointer leads into the constant table, so it
// stays valid; null means the action is not in it, and each caller has to handle that.
const InterruptibleAction* Find(std::string_view sAction) {
  const auto found = std::find_if(kInterruptibleActions.begin(), kInterruptibleActions.end(),
                                  [&](const InterruptibleAction& action) { return action.sName == sAction; });
  return found == kInterruptibleActions.end() ? nullptr : &*found;
}

// What the fluidset holds now, and what the user may do about it.
std::string HeldNow(bool bRemoval, const std::optional<std::string>& sHeldFluid,
                    const std::string& sNotRead) {
  // Has to come before the tests of sHeldFluid: after a failed read a missing fluid would
  // otherwise be told as an empty fluidset.
  if (!sNotRead.empty()) return " What it holds now could not be read: " + sNotRead;
  if (bRemoval) {
    return sHeldFluid ? " It still holds " + *sHeldFluid +
                            ": it was not removed. Remove it again if it is not wanted."
                      : " It is empty now: it was removed.";
  }
  return sHeldFluid ? " It now holds " + *sHeldFluid +
                          ", which may be written only in part. Write it again to use it."
                    : " It is empty now: what was being written did not arrive. Write it again to use it.";
}

}  // namespace

bool IsInterruptibleAction(std::string_view sAction) { return Find(sAction) != nullptr; }

// True for an activation too, but not for kReadAll, which works on no single fluidset.
bool IsFluidsetRead(std::string_view sAction) {
  const InterruptibleAction* action = Find(sAction);
  return action != nullptr && (action->touch == Touch::kRead || action->touch == Touch::kActivation);
}

bool LeavesOnlyAnotherFluidsetActive(std::string_view sAction) {
  const InterruptibleAction* action = Find(sAction);
  return action != nullptr && OnlyActivates(action->touch);
}

// With slot 0 active, "WriteControllerSpeed" asked for slot 4 gives 0, while "WriteFluidset" for
// slot 4 gives 4. An unknown action keeps lFluidNr.
std::int32_t WrittenFluidset(std::string_view sAction, std::int32_t lFluidNr, std::int32_t lActiveFluidNr) {
  const InterruptibleAction* action = Find(sAction);
  return action != nullptr && action->bWritesTheActiveFluidset ? lActiveFluidNr : lFluidNr;
}

// Names lFluidNr as it is passed, without putting it through WrittenFluidset as the warning does.
// An empty sNotRead or sNotActivated means that step did not fail.
std::string InterruptedWriteReport(std::string_view sAction, std::int32_t lFluidNr,
                                   std::int32_t lActiveFluidNr, const std::optional<std::string>& sHeldFluid,
                                   const std::string& sNotRead, const std::string& sNotActivated) {
  const InterruptibleAction* action = Find(sAction);
  // An action not in the table is reported as a write, so the text still tells what the fluidset
  // holds; the warning stays silent for one.
  const Touch touch = action != nullptr ? action->touch : Touch::kWrite;
  std::string sText = Doing(touch) + Subject(touch, lFluidNr) +
                      " was cut short when the connection to the instrument was lost.";
  if (!OnlyActivates(touch)) sText += HeldNow(touch == Touch::kRemoval, sHeldFluid, sNotRead);
  // Work on the active fluidset itself moved nothing, so there is no activation to tell of.
  // Reading all goes on even when the numbers are equal, since it activates each fluidset in turn.
  if (lFluidNr == lActiveFluidNr && touch != Touch::kReadAll) return sText;
  if (sNotActivated.empty())
    return sText + "\r\nThe instrument measures with " + FluidsetName(lActiveFluidNr) + " again.";
  std::string sActive = FluidsetName(lActiveFluidNr);
  // The name opens a sentence here: "fluidset 1" becomes "Fluidset 1".
  sActive.front() = 'F';
  return sText + "\r\n" + sActive + " could not be activated again: " + sNotActivated +
         "\r\nThe instrument may measure with " +
         (touch == Touch::kReadAll ? std::string("another fluidset") : FluidsetName(lFluidNr)) +
         " instead; the program tries again at the next connection.";
}

// Gives nothing where there is nothing to warn of: an unknown action, or a read or activation of
// the fluidset that was already active. Reading slot 2 while slot 0 is active warns that the
// instrument may measure with fluidset 3 instead of fluidset 1.
std::optional<std::string> InterruptedWriteWarning(std::string_view sAction, std::int32_t lFluidNr,
                                                   std::int32_t lActiveFluidNr, bool bKnownAgain) {
  const InterruptibleAction* action = Find(sAction);
  if (action == nullptr) return std::nullopt;
  const std::int32_t lWritten = WrittenFluidset(sAction, lFluidNr, lActiveFluidNr);
  const std::string sInterrupted =
      Doing(action->touch) + Subject(action->touch, lWritten) + " was interrupted. ";
  if (OnlyActivates(action->touch)) {
    // A read or an activation of the active fluidset leaves the instrument as it was.
    if (lWritten == lActiveFluidNr && action->touch != Touch::kReadAll) return std::nullopt;
    const std::string sMayMeasure =
        "The instrument may now measure with " +
        std::string(action->touch == Touch::kReadAll ? "another fluidset" : "it") + " instead of " +
        FluidsetName(lActiveFluidNr) + ". ";
    // Activating the fluidset again at a later connection is promised only where the instrument
    // can be recognised then; otherwise the user is asked to do it.
    if (!bKnownAgain) {
      return sInterrupted + sMayMeasure +
             "The instrument reports no serial number, so the program cannot know it again at a later "
             "connection: activate " +
             FluidsetName(lActiveFluidNr) + " yourself.";
    }
    return sInterrupted + sMayMeasure +
           "When the instrument is connected again, now or after the program was closed, the program "
           "activates " +
           FluidsetName(lActiveFluidNr) + " again.";
  }
  // Only writes and removals get this far, as the kinds that merely activate have returned above.
  const std::string sDone = action->touch == Touch::kRemoval ? "partly removed" : "partly written";
  // A controller speed takes the first text in every case, because WrittenFluidset gave the active
  // slot for it.
  const std::string sHeld = lWritten == lActiveFluidNr
                                ? "The instrument may hold it " + sDone + "."
                                : "The instrument may now measure with it, " + sDone + ", instead of " +
                                      FluidsetName(lActiveFluidNr) + ".";
  return sInterrupted + sHeld + " Connect the instrument again to read what it holds.";
}

}  // namespace KVNFluidConfigDLL
