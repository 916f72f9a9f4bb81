#pragma once
// The engine's instrument actions by the names its dispatcher runs them under, in one table: what
// each touches in the instrument, whether one cut short leaves work owed to the next connection, and
// what it wrote there, within a sentence. The texts of a write cut short and of a controller found
// out of its safe state meanwhile both read it.

#include <algorithm>
#include <array>
#include <string_view>

namespace KVNFluidConfigDLL {

// The read of what a fluidset holds before a write or removal of it begins, which activates it.
inline constexpr const char* kReadHeldBefore = "ReadFluidsetHeldBefore";
// The read of a fluidset after a write of the user's that the instrument refused or failed.
inline constexpr const char* kReadBackAfterWrite = "ReadFluidsetBackAfterWrite";
// The write of a fluidset into the instrument's fluidset lent to a calculation in the instrument.
inline constexpr const char* kWriteToCalculate = "WriteFluidsetToCalculate";
// The record of a return to the active fluidset that failed after a read or write of another one,
// while the instrument answered: the instrument may measure with that other one until a later
// activation is confirmed. No action of its own: the name of that record alone.
inline constexpr const char* kReturnToActiveFluidset = "ReturnToActiveFluidset";

// What an action touches in the instrument.
enum class Touch {
  // Its controller's mode and valve output alone.
  kSafeState,
  // The fluidset it is given: writes into it, or removes it.
  kWrite,
  kRemoval,
  // Reads the fluidset it is given, or every one in turn, activating each it reads.
  kRead,
  kReadAll,
  // Activates the fluidset it is given.
  kActivation,
  // The return to the active fluidset after a read or write of another failed, leaving that one active.
  kReturn,
  // Writes a fluidset lent to a calculation back as it was read.
  kGiveBack,
  // The instrument's fieldbus settings.
  kFieldbusSettings,
};

struct EngineAction {
  std::string_view sName;
  Touch touch;
  // Cut short, it leaves work owed to the next connection: what it wrote in part, or the fluidset
  // active before to activate again. A lending keeps records of its own.
  bool bOwedWhenCutShort;
  // What it wrote into the instrument, within a sentence; "%" stands for the fluidset it is given.
  // Empty for the safe state's own writes, which its reads confirm, and for the record that runs
  // nothing.
  std::string_view sWrote;
};

inline constexpr std::string_view kActivatedToRead = "activated % to read it";

inline constexpr std::array<EngineAction, 21> kEngineActions{{
    {"EnterInstrumentSafeState", Touch::kSafeState, false, ""},
    {"LeaveInstrumentSafeState", Touch::kSafeState, false, ""},
    {"ActivateFluidset", Touch::kActivation, true, "activated %"},
    {"ReadDiagnostic", Touch::kRead, true, kActivatedToRead},
    {"ReadFluidset", Touch::kRead, true, kActivatedToRead},
    {"ReadFluidsetBasic", Touch::kRead, true, kActivatedToRead},
    {"ReadFluidsetWhateverState", Touch::kRead, false, kActivatedToRead},
    {kReadBackAfterWrite, Touch::kRead, false, kActivatedToRead},
    {kReadHeldBefore, Touch::kRead, true, kActivatedToRead},
    {"ReadFluidsetsBasic", Touch::kReadAll, true, "activated each fluidset in turn to read it"},
    {"ReadFluidsetCapUnitTypes", Touch::kRead, true, kActivatedToRead},
    {"ReadFluidsetWithoutLUT", Touch::kRead, true, kActivatedToRead},
    {"WriteFluidset", Touch::kWrite, true, "wrote %"},
    // The fluidset it is given is lent to the calculation: given back afterwards.
    {kWriteToCalculate, Touch::kWrite, false, "wrote the fluidset to be calculated into %"},
    // The fluidset the instrument calculates in: what it holds is read first, to be given back.
    {"KeepFluidsetWords", Touch::kRead, false,
     "activated % to read it before the instrument calculates in it"},
    {"RestoreFluidset", Touch::kGiveBack, false, "gave % back as it was read"},
    {"WriteFluidsetBasic", Touch::kWrite, true, "wrote the capacity of %"},
    // The controller speed goes into the fluidset it is given.
    {"WriteControllerSpeed", Touch::kWrite, true, "wrote the controller speed of %"},
    {"ChangeFieldbusAddress", Touch::kFieldbusSettings, false, "changed its fieldbus settings"},
    {"ClearFluidset", Touch::kRemoval, true, "removed %"},
    {kReturnToActiveFluidset, Touch::kReturn, true, ""},
}};

// The action of that name; none for a name the engine does not know.
constexpr const EngineAction* FindEngineAction(std::string_view sName) {
  const auto* found = std::find_if(kEngineActions.begin(), kEngineActions.end(),
                                   [&](const EngineAction& action) { return action.sName == sName; });
  return found == kEngineActions.end() ? nullptr : found;
}

}  // namespace KVNFluidConfigDLL
