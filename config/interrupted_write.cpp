#include "config/interrupted_write.h"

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

std::string FluidsetName(std::int32_t lSlot) { return "fluidset " + std::to_string(lSlot + 1); }

}  // namespace

std::optional<std::string> InterruptedWriteWarning(std::string_view sAction, std::int32_t lFluidNr,
                                                   std::int32_t lActiveFluidNr) {
  for (const WriteAction& action : kWriteActions) {
    if (action.sName != sAction) continue;
    const std::int32_t lWritten = action.bWritesTheActiveFluidset ? lActiveFluidNr : lFluidNr;
    const std::string sHeld = lWritten == lActiveFluidNr
                                  ? "The instrument may hold it partly written."
                                  : "The instrument may now measure with it, partly written, instead of " +
                                        FluidsetName(lActiveFluidNr) + ".";
    return "Writing " + FluidsetName(lWritten) + " was interrupted. " + sHeld +
           " Connect the instrument again to read what it holds.";
  }
  return std::nullopt;
}

}  // namespace KVNFluidConfigDLL
