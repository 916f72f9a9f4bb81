#pragma once
// The engine's instrument actions by the names its dispatcher runs them under, in one table: what
// each touches in the instrument, whether one cut short leaves work owed to the next connection, and
// what it wrote there, within a sentence, and which values of its fluidset a write of the user's
// writes. The texts of a write cut short and of a controller found out of its safe state meanwhile
// read it, and so do what the user's own writes settle and the compare of what the program's own
// work can have left in a fluidset.

#include <algorithm>
#include <array>
#include <span>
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

// What a write of the user's writes of the fluidset it is given: nothing (no write of his), every
// value (a removal too: it writes the fluidset disabled), or only the values it names.
enum class UsersWrite { kNone, kWhole, kSomeValues };

// The values a write of some values writes, by their names in the record: the unit goes with the
// capacity, for the instrument takes the capacity in that unit.
inline constexpr std::array<std::string_view, 2> kCapacityValues{"sCapUnit", "dCapacity"};
inline constexpr std::array<std::string_view, 1> kControllerSpeedValues{"dKspeed"};
// A removal writes the fluidset disabled, and nothing else of it.
inline constexpr std::array<std::string_view, 1> kRemovalValues{"lFluidSetProp"};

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
  UsersWrite usersWrite;
  // The values a write of some values writes; none for any other action.
  std::span<const std::string_view> someValues;
};

inline constexpr std::string_view kActivatedToRead = "activated % to read it";

inline constexpr std::array<EngineAction, 21> kEngineActions{{
    {"EnterInstrumentSafeState", Touch::kSafeState, false, "", UsersWrite::kNone, {}},
    {"LeaveInstrumentSafeState", Touch::kSafeState, false, "", UsersWrite::kNone, {}},
    {"ActivateFluidset", Touch::kActivation, true, "activated %", UsersWrite::kNone, {}},
    {"ReadDiagnostic", Touch::kRead, true, kActivatedToRead, UsersWrite::kNone, {}},
    {"ReadFluidset", Touch::kRead, true, kActivatedToRead, UsersWrite::kNone, {}},
    {"ReadFluidsetBasic", Touch::kRead, true, kActivatedToRead, UsersWrite::kNone, {}},
    {"ReadFluidsetWhateverState", Touch::kRead, false, kActivatedToRead, UsersWrite::kNone, {}},
    {kReadBackAfterWrite, Touch::kRead, false, kActivatedToRead, UsersWrite::kNone, {}},
    {kReadHeldBefore, Touch::kRead, true, kActivatedToRead, UsersWrite::kNone, {}},
    {"ReadFluidsetsBasic",
     Touch::kReadAll,
     true,
     "activated each fluidset in turn to read it",
     UsersWrite::kNone,
     {}},
    {"ReadFluidsetCapUnitTypes", Touch::kRead, true, kActivatedToRead, UsersWrite::kNone, {}},
    {"ReadFluidsetWithoutLUT", Touch::kRead, true, kActivatedToRead, UsersWrite::kNone, {}},
    {"WriteFluidset", Touch::kWrite, true, "wrote %", UsersWrite::kWhole, {}},
    // The fluidset it is given is lent to the calculation: given back afterwards.
    {kWriteToCalculate,
     Touch::kWrite,
     false,
     "wrote the fluidset to be calculated into %",
     UsersWrite::kNone,
     {}},
    // The fluidset the instrument calculates in: what it holds is read first, to be given back.
    {"KeepFluidsetWords",
     Touch::kRead,
     false,
     "activated % to read it before the instrument calculates in it",
     UsersWrite::kNone,
     {}},
    {"RestoreFluidset", Touch::kGiveBack, false, "gave % back as it was read", UsersWrite::kNone, {}},
    {"WriteFluidsetBasic", Touch::kWrite, true, "wrote the capacity of %", UsersWrite::kSomeValues,
     kCapacityValues},
    // The controller speed goes into the fluidset it is given.
    {"WriteControllerSpeed", Touch::kWrite, true, "wrote the controller speed of %", UsersWrite::kSomeValues,
     kControllerSpeedValues},
    {"ChangeFieldbusAddress",
     Touch::kFieldbusSettings,
     false,
     "changed its fieldbus settings",
     UsersWrite::kNone,
     {}},
    {"ClearFluidset", Touch::kRemoval, true, "removed %", UsersWrite::kWhole, {}},
    {kReturnToActiveFluidset, Touch::kReturn, true, "", UsersWrite::kNone, {}},
}};

// The action of that name; none for a name the engine does not know.
constexpr const EngineAction* FindEngineAction(std::string_view sName) {
  const auto* found = std::find_if(kEngineActions.begin(), kEngineActions.end(),
                                   [&](const EngineAction& action) { return action.sName == sName; });
  return found == kEngineActions.end() ? nullptr : found;
}

// Whether the action of that name removes the fluidset it is given.
constexpr bool IsRemoval(std::string_view sAction) {
  const EngineAction* action = FindEngineAction(sAction);
  return action != nullptr && action->touch == Touch::kRemoval;
}

// What a write of the user's of that name writes; nothing for any other action.
constexpr UsersWrite UsersWriteOf(std::string_view sAction) {
  const EngineAction* action = FindEngineAction(sAction);
  return action == nullptr ? UsersWrite::kNone : action->usersWrite;
}

// The values of the fluidset a write of some values of that name writes, by their names in the
// record ("dCapacity"); none for a write of the whole fluidset and for any other action.
constexpr std::span<const std::string_view> SomeValuesWrittenBy(std::string_view sAction) {
  const EngineAction* action = FindEngineAction(sAction);
  return action == nullptr ? std::span<const std::string_view>{} : action->someValues;
}

}  // namespace KVNFluidConfigDLL
