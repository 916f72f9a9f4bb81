#include "config/safe_state_found_texts.h"

#include <algorithm>
#include <array>

#include "config/owed/fluidset_names.h"

namespace KVNFluidConfigDLL {

namespace {

// What each action that writes into the instrument wrote, within a sentence; "%" stands for the
// fluidset it is given. Every read of a fluidset activates it, and returns to the active one.
struct WritingAction {
  std::string_view sName;
  std::string_view sWrote;
};

constexpr std::array<WritingAction, 16> kWritingActions{{
    {"ActivateFluidset", "activated %"},
    {"WriteFluidset", "wrote %"},
    {"WriteFluidsetBasic", "wrote %"},
    {"ClearFluidset", "removed %"},
    {"WriteControllerSpeed", "wrote the controller speed of %"},
    {"ChangeFieldbusAddress", "changed its fieldbus settings"},
    {"RestoreFluidset", "gave % back as it was read"},
    {"KeepFluidsetWords", "activated % to read it"},
    {"ReadFluidset", "activated % to read it"},
    {"ReadFluidsetBasic", "activated % to read it"},
    {"ReadFluidsetWhateverState", "activated % to read it"},
    {"ReadFluidsetBackAfterWrite", "activated % to read it"},
    {"ReadFluidsetHeldBefore", "activated % to read it"},
    {"ReadFluidsetCapUnitTypes", "activated % to read it"},
    {"ReadFluidsetWithoutLUT", "activated % to read it"},
    {"ReadDiagnostic", "activated % to read it"},
}};
constexpr std::string_view kReadAll = "ReadFluidsetsBasic";

constexpr const char* kWhatToDo =
    " Make sure that this cannot harm your process, then turn the connect switch off and on again to "
    "have the program put the instrument into its safe state.";

}  // namespace

std::optional<std::string> ActionWrote(std::string_view sAction, std::int32_t lFluidNr) {
  if (sAction == kReadAll) return std::string("activated each fluidset in turn to read it");
  const auto* found = std::find_if(kWritingActions.begin(), kWritingActions.end(),
                                   [&](const WritingAction& action) { return action.sName == sAction; });
  if (found == kWritingActions.end()) return std::nullopt;
  std::string sWrote(found->sWrote);
  if (const auto uAt = sWrote.find('%'); uAt != std::string::npos)
    sWrote.replace(uAt, 1, FluidsetName(lFluidNr));
  return sWrote;
}

bool WritesIntoTheInstrument(std::string_view sAction) { return ActionWrote(sAction, 0).has_value(); }

std::string PutBackText(const SafeStateRead& found, std::optional<std::string_view> sAction,
                        std::int32_t lFluidNr) {
  std::string sText =
      "The instrument was found out of its safe state, as after a power dip: its controller ran "
      "in control mode " +
      std::to_string(found.lControlMode) +
      (found.lValveOut ? " with valve output " + std::to_string(*found.lValveOut)
                       : std::string(" (its valve output could not be read)")) +
      " until the program put it back into its safe state (control mode 4, valve output 0).";
  if (!sAction) return sText;
  if (const auto sWrote = ActionWrote(*sAction, lFluidNr))
    sText += " Its controller may have run so while the program " + *sWrote + ".";
  return sText;
}

std::string ControllerMayRunText(bool bIdledBeforeTheValve) {
  if (!bIdledBeforeTheValve) {
    return std::string(
               "The instrument may have been powered up again: its controller may be running, in the "
               "control mode it powers up in, with its valve output released.") +
           kWhatToDo;
  }
  return std::string(
             "The instrument may have been powered up again: the program set its control mode to 4 but "
             "could not set its valve output to 0, and then wrote its control mode from before back, so "
             "its controller may be running.") +
         kWhatToDo;
}

}  // namespace KVNFluidConfigDLL
