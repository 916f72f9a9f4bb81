#include "config/safe_state_found_texts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "config/engine_actions.h"
#include "config/engine_numbers.h"
#include "config/owed/fluidset_names.h"

namespace KVNFluidConfigDLL {

namespace {

// What a read of the controller found, by whether it idled in control mode 4 and whether its valve
// output was closed, and how the sentence on what the program wrote meanwhile begins; "{M}" stands
// for the mode read, "{V}" for the valve output. A controller that idles with its valve output
// closed is in its safe state: nothing was put back.
struct FoundRead {
  bool bIdle;
  bool bValveClosed;
  std::string_view sFound;
  std::string_view sMeanwhile;
};

constexpr std::array<FoundRead, 4> kFoundReads{{
    {true, true, "", ""},
    {true, false, "its controller was in control mode 4 with its valve output released to {V}",
     "Its valve output may have been released so while the program "},
    {false, true, "its controller ran in control mode {M} with valve output 0",
     "Its controller may have run so while the program "},
    {false, false, "its controller ran in control mode {M} with valve output {V}",
     "Its controller may have run so while the program "},
}};

const FoundRead& FoundReadOf(const SafeStateRead& found) {
  const bool bIdle = found.lControlMode == kControlModeIdle;
  const bool bValveClosed = found.lValveOut == 0;
  return *std::find_if(kFoundReads.begin(), kFoundReads.end(), [&](const FoundRead& read) {
    return read.bIdle == bIdle && read.bValveClosed == bValveClosed;
  });
}

std::string WithValuesRead(std::string_view sWords, const SafeStateRead& found) {
  std::string sText(sWords);
  for (const auto& [sMark, lValue] :
       {std::pair{"{M}", found.lControlMode}, std::pair{"{V}", found.lValveOut}}) {
    if (const auto uAt = sText.find(sMark); uAt != std::string::npos)
      sText.replace(uAt, 3, std::to_string(lValue));
  }
  return sText;
}

constexpr const char* kWhatToDo =
    " Make sure that this cannot harm your process, then turn the connect switch off and on again to "
    "have the program put the instrument into its safe state.";

std::optional<std::string> Wrote(std::string_view sAction, std::int32_t lFluidNr) {
  const EngineAction* action = FindEngineAction(sAction);
  if (action == nullptr || action->sWrote.empty()) return std::nullopt;
  std::string sWrote(action->sWrote);
  if (const auto uAt = sWrote.find('%'); uAt != std::string::npos)
    sWrote.replace(uAt, 1, FluidsetName(lFluidNr));
  return sWrote;
}

}  // namespace

bool WritesIntoTheInstrument(std::string_view sAction) { return Wrote(sAction, 0).has_value(); }

std::string PutBackText(const SafeStateRead& found, std::optional<std::string_view> sAction,
                        std::int32_t lFluidNr) {
  const FoundRead& read = FoundReadOf(found);
  if (read.sFound.empty()) return {};
  std::string sText = "The instrument was found out of its safe state, as after a power dip: " +
                      WithValuesRead(read.sFound, found) +
                      " until the program put it back into its safe state (control mode 4, valve output 0).";
  if (!sAction) return sText;
  if (const auto sWrote = Wrote(*sAction, lFluidNr))
    sText += " " + std::string(read.sMeanwhile) + *sWrote + ".";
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
