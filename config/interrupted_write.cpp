#include "config/interrupted_write.h"

#include <algorithm>
#include <array>

namespace KVNFluidConfigDLL {

namespace {

struct WriteAction {
  std::string_view sName;
  // The controller speed goes into the active fluidset, whichever slot asked for it; the others
  // activate the slot they write into.
  bool bWritesTheActiveFluidset;
};

constexpr std::array<WriteAction, 4> kWriteActions{{{"WriteFluidset", false},
                                                    {"WriteFluidsetBasic", false},
                                                    {"ClearFluidset", false},
                                                    {"WriteControllerSpeed", true}}};

constexpr std::string_view kRemoval = "ClearFluidset";

std::string FluidsetName(std::int32_t lSlot) { return "fluidset " + std::to_string(lSlot + 1); }

const WriteAction* Find(std::string_view sAction) {
  const auto found = std::find_if(kWriteActions.begin(), kWriteActions.end(),
                                  [&](const WriteAction& action) { return action.sName == sAction; });
  return found == kWriteActions.end() ? nullptr : &*found;
}

// What the fluidset holds now, and what the user may do about it.
std::string HeldNow(bool bRemoval, const std::optional<std::string>& sHeldFluid,
                    const std::string& sNotRead) {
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

bool IsFluidsetWrite(std::string_view sAction) { return Find(sAction) != nullptr; }

std::int32_t WrittenFluidset(std::string_view sAction, std::int32_t lFluidNr, std::int32_t lActiveFluidNr) {
  const WriteAction* action = Find(sAction);
  return action != nullptr && action->bWritesTheActiveFluidset ? lActiveFluidNr : lFluidNr;
}

std::string InterruptedWriteReport(std::string_view sAction, std::int32_t lFluidNr,
                                   std::int32_t lActiveFluidNr, const std::optional<std::string>& sHeldFluid,
                                   const std::string& sNotRead, const std::string& sNotActivated) {
  const bool bRemoval = sAction == kRemoval;
  std::string sText = std::string(bRemoval ? "Removing " : "Writing ") + FluidsetName(lFluidNr) +
                      " was cut short when the connection to the instrument was lost." +
                      HeldNow(bRemoval, sHeldFluid, sNotRead);
  if (lFluidNr == lActiveFluidNr) return sText;
  if (sNotActivated.empty())
    return sText + "\r\nThe instrument measures with " + FluidsetName(lActiveFluidNr) + " again.";
  std::string sActive = FluidsetName(lActiveFluidNr);
  sActive.front() = 'F';
  return sText + "\r\n" + sActive + " could not be activated again: " + sNotActivated +
         "\r\nThe instrument may measure with " + FluidsetName(lFluidNr) +
         " instead; the program tries again at the next connection.";
}

std::optional<std::string> InterruptedWriteWarning(std::string_view sAction, std::int32_t lFluidNr,
                                                   std::int32_t lActiveFluidNr) {
  if (Find(sAction) == nullptr) return std::nullopt;
  const bool bRemoval = sAction == kRemoval;
  const std::string sDone = bRemoval ? "partly removed" : "partly written";
  const std::int32_t lWritten = WrittenFluidset(sAction, lFluidNr, lActiveFluidNr);
  const std::string sHeld = lWritten == lActiveFluidNr
                                ? "The instrument may hold it " + sDone + "."
                                : "The instrument may now measure with it, " + sDone + ", instead of " +
                                      FluidsetName(lActiveFluidNr) + ".";
  return std::string(bRemoval ? "Removing " : "Writing ") + FluidsetName(lWritten) + " was interrupted. " +
         sHeld + " Connect the instrument again to read what it holds.";
}

}  // namespace KVNFluidConfigDLL
