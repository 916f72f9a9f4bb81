#include "config/safe_state_found_texts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "config/engine_actions.h"
#include "config/engine_numbers.h"
#include "config/owed/fluidset_names.h"

namespace KVNFluidConfigDLL {

namespace {

// What a read of the controller found, by whether it idled in control mode 4 and what its valve
// output read, and how the sentence on what the program wrote meanwhile begins; "{M}" stands for the
// mode read, "{V}" for the valve output. A controller that idles with its valve output closed is in
// its safe state: nothing was put back. A valve output is read only after the mode, so a controller
// whose valve output could not be read was found out by its mode.
enum class ValveRead { kClosed, kReleased, kUnread };

struct FoundRead {
  bool bIdle;
  ValveRead valve;
  std::string_view sFound;
  std::string_view sMeanwhile;
};

constexpr std::string_view kRanMeanwhile = "Its controller may have run so while the program ";

constexpr std::array<FoundRead, 5> kFoundReads{{
    {true, ValveRead::kClosed, "", ""},
    {true, ValveRead::kReleased, "its controller was in control mode 4 with its valve output released to {V}",
     "Its valve output may have been released so while the program "},
    {false, ValveRead::kClosed, "its controller ran in control mode {M} with valve output 0", kRanMeanwhile},
    {false, ValveRead::kReleased, "its controller ran in control mode {M} with valve output {V}",
     kRanMeanwhile},
    {false, ValveRead::kUnread, "its controller ran in control mode {M} (its valve output could not be read)",
     kRanMeanwhile},
}};

ValveRead ValveReadOf(const SafeStateRead& found) {
  if (!found.lValveOut) return ValveRead::kUnread;
  return *found.lValveOut == 0 ? ValveRead::kClosed : ValveRead::kReleased;
}

// A mode of 4 with an unread valve output is no finding: such a read never puts anything back.
const FoundRead* FoundReadOf(const SafeStateRead& found) {
  const bool bIdle = found.lControlMode == kControlModeIdle;
  const ValveRead valve = ValveReadOf(found);
  const auto* read = std::find_if(kFoundReads.begin(), kFoundReads.end(), [&](const FoundRead& row) {
    return row.bIdle == bIdle && row.valve == valve;
  });
  return read == kFoundReads.end() || read->sFound.empty() ? nullptr : &*read;
}

std::string WithValuesRead(std::string_view sWords, const SafeStateRead& found) {
  std::string sText(sWords);
  for (const auto& [sMark, lValue] :
       {std::pair{"{M}", found.lControlMode}, std::pair{"{V}", found.lValveOut.value_or(0)}}) {
    if (const auto uAt = sText.find(sMark); uAt != std::string::npos)
      sText.replace(uAt, 3, std::to_string(lValue));
  }
  return sText;
}

// Where the read found the instrument, what the action had written of its own then, and what it did
// afterwards; "{W}" stands for what the action writes. A pass found so while it wrote runs again from
// its start; a stop leaves what was written until then, which the action's own words tell.
struct StoryRow {
  FoundWhen when;
  bool bFinished;
  std::string_view sText;
};

constexpr std::string_view kFoundInTheStory = "The program found the instrument out of its safe state ";
constexpr std::string_view kStoppedPart =
    "stopped: what you asked for was not done in full, and what it wrote until then stays as the "
    "instrument took it.";

constexpr std::array<StoryRow, 8> kStoryRows{{
    {FoundWhen::kBefore, true, "before it {W}, nothing of that written yet, and then did so in full."},
    {FoundWhen::kBefore, false, "before it {W}, nothing of that written yet, and then {S}"},
    {FoundWhen::kWhile, true,
     "while it {W}, part of that written, and then did so again from the start, in full."},
    {FoundWhen::kWhile, false, "while it {W}, part of that written, and then {S}"},
    {FoundWhen::kRightAfter, true,
     "right after it {W}, all of that written, and then finished what you asked for."},
    {FoundWhen::kRightAfter, false,
     "right after it {W}, all of that written, and then stopped before the end of what you asked for."},
    {FoundWhen::kAfter, true, "after it {W}, all of that written, and then finished what you asked for."},
    {FoundWhen::kAfter, false,
     "after it {W}, all of that written, and then stopped before the end of what you asked for."},
}};

constexpr const char* kWhatToDo =
    " Make sure that this cannot harm your process, then turn the connect switch off and on again to "
    "have the program put the instrument into its safe state.";

}  // namespace

std::optional<std::string> ActionWrote(std::string_view sAction, std::int32_t lFluidNr) {
  const EngineAction* action = FindEngineAction(sAction);
  if (action == nullptr || action->sWrote.empty()) return std::nullopt;
  std::string sWrote(action->sWrote);
  if (const auto uAt = sWrote.find('%'); uAt != std::string::npos)
    sWrote.replace(uAt, 1, FluidsetName(lFluidNr));
  return sWrote;
}

bool WritesIntoTheInstrument(std::string_view sAction) { return ActionWrote(sAction, 0).has_value(); }

std::string PutBackText(const SafeStateRead& found, std::optional<std::string_view> sAction,
                        std::int32_t lFluidNr) {
  const FoundRead* read = FoundReadOf(found);
  if (read == nullptr) return {};
  std::string sText = "The instrument was found out of its safe state, as after a power dip: " +
                      WithValuesRead(read->sFound, found) +
                      " until the program put it back into its safe state (control mode 4, valve output 0).";
  if (!sAction) return sText;
  if (const auto sWrote = ActionWrote(*sAction, lFluidNr))
    sText += " " + std::string(read->sMeanwhile) + *sWrote + ".";
  return sText;
}

std::string ActionStoryText(FoundWhen when, bool bFinished, std::string_view sAction, std::int32_t lFluidNr) {
  const auto sWrote = ActionWrote(sAction, lFluidNr);
  if (!sWrote) return {};
  const auto* row = std::find_if(kStoryRows.begin(), kStoryRows.end(), [&](const StoryRow& story) {
    return story.when == when && story.bFinished == bFinished;
  });
  std::string sText = std::string(kFoundInTheStory) + std::string(row->sText);
  sText.replace(sText.find("{W}"), 3, *sWrote);
  if (const auto uAt = sText.find("{S}"); uAt != std::string::npos) sText.replace(uAt, 3, kStoppedPart);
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
