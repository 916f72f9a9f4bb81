#include "app/core/controller_at_leave_texts.h"

#include <algorithm>
#include <string_view>

#include "app/core/safe_state_texts.h"
#include "automation/text.h"

namespace Mervane {

ControllerShown ControllerShownBy(const KVNFluidConfigDLL::ControllerRead& read, std::int32_t lControlMode) {
  using enum KVNFluidConfigDLL::ControllerFound;
  switch (read.found) {
    case kIdle:
      return ControllerShown::kIdle;
    case kUnread:
      return ControllerShown::kUnread;
    case kOutOfSafeState:
      break;
  }
  if (read.lControlMode == lControlMode) return ControllerShown::kBackInItsMode;
  if (read.lControlMode == kControlModeDisabled) return ControllerShown::kDisabledValveOpen;
  return ControllerShown::kInAnotherMode;
}

ControllerShown ControllerShownByTheLeave(KVNFluidConfigDLL::ControllerTold told) {
  using enum KVNFluidConfigDLL::ControllerTold;
  switch (told) {
    case kMayStillBeDisabled:
      return ControllerShown::kUnread;
    case kInTheModeRead:
    case kFoundOutOfSafeState:
      return ControllerShown::kInAnotherMode;
    case kGivenBack:
      return ControllerShown::kBackInItsMode;
    case kStaysDisabled:
      break;
  }
  return ControllerShown::kIdle;
}

namespace {

// What is left to do, by what the controller does: nothing where it runs in its mode; where it runs
// in another, only another program can give it its mode (a connection would take the mode it runs in
// for its own); where it is or may be disabled, the program's next connection offers its mode, or,
// where the program keeps no record of it, finds it disabled and asks to enable it.
enum class LeftToDo { kNothing, kByAnotherProgram, kAtNextConnection, kAtNextConnectionIfStillIdle };

struct LeftToDoWords {
  LeftToDo left;
  const char* sKept;
  const char* sNotKept;
  // The answer to the user's No sends him to another program, or to the program's next connection.
  bool bSendsBackOnNo;
};

// {product}: the program's name; {mode}: the mode the controller is to get back.
constexpr LeftToDoWords kLeftToDoWords[] = {
    {LeftToDo::kNothing, "There is nothing left to do.", "There is nothing left to do.", false},
    {LeftToDo::kByAnotherProgram,
     "{product} offers to return it to {mode} at its next connection to this instrument.",
     "{product} keeps nothing of this: return it to {mode} yourself, with another program.", false},
    {LeftToDo::kAtNextConnection,
     "{product} offers to return it to {mode} at its next connection to this instrument.",
     "{product} keeps no record of this mode, but finds the controller disabled when it connects to this "
     "instrument again, and then asks whether to change it to normal controlling mode; or return it to "
     "{mode} "
     "yourself, with another program.",
     true},
    {LeftToDo::kAtNextConnectionIfStillIdle,
     "{product} reads its control mode at its next connection to this instrument, before it asks anything, "
     "and "
     "offers to return it to {mode} where it is still disabled.",
     "{product} keeps no record of this mode, but reads its control mode when it connects to this instrument "
     "again, and where it is still disabled asks whether to change it to normal controlling mode; or return "
     "it "
     "to {mode} yourself, with another program.",
     true},
};

// What the controller does, as the last read showed it (told as fact only where a read showed it),
// why it did not get its mode from the program, by the answer to the return question (none: any),
// and what is left to do. {read}: the mode read; {valve}: the valve output read, where read.
struct ControllerWords {
  ControllerShown shown;
  std::optional<ReturnAnswered> answered;
  const char* sState;
  const char* sWhy;
  LeftToDo left;
};

constexpr const char* kDisabled = " stays disabled: it does nothing until it is enabled again.";
constexpr const char* kMayStillBeDisabled =
    " may still be disabled: it does nothing until it is enabled again, unless ";
constexpr const char* kNotWritten =
    "The program did not write a control mode to it, so it was not returned to {mode}.";
constexpr const char* kAsChosen = "As you chose, it was not returned to {mode}.";

using enum ControllerShown;
using enum ReturnAnswered;
// The first row that fits holds.
const ControllerWords kControllerWords[] = {
    {kBackInItsMode, std::nullopt,
     " is back in {mode}, as after a power dip: it was found so{valve}, out of its safe state.", "",
     LeftToDo::kNothing},
    {kInAnotherMode, kModeWritten, " did not return to {mode}: it reads control mode {read}.", "",
     LeftToDo::kByAnotherProgram},
    {kInAnotherMode, std::nullopt,
     " was found out of its safe state, as after a power dip: it runs in control mode {read}{valve}.",
     kNotWritten, LeftToDo::kByAnotherProgram},
    {kDisabledValveOpen, std::nullopt,
     " was found out of its safe state, as after a power dip: it is disabled (control mode {read}){valve}.",
     kNotWritten, LeftToDo::kByAnotherProgram},
    {kIdle, kModeWritten, kDisabled, "The instrument did not return to {mode}.", LeftToDo::kAtNextConnection},
    {kIdle, kDeclined, kDisabled, kAsChosen, LeftToDo::kAtNextConnection},
    {kIdle, std::nullopt, kDisabled, "The program could not write {mode} to it.",
     LeftToDo::kAtNextConnection},
    {kUnread, kModeWritten, "{maybe}it took {mode}.",
     "The program wrote that mode to the instrument, but no answer told whether it took it.",
     LeftToDo::kAtNextConnectionIfStillIdle},
    // A line lost is often the instrument's power lost: after it, the controller runs in the mode it
    // powers up in.
    {kUnread, kDeclined,
     "{maybe}it was powered up again since, which leaves it in the control mode it powers up in.", kAsChosen,
     LeftToDo::kAtNextConnectionIfStillIdle},
    {kUnread, std::nullopt,
     "{maybe}it was powered up again since, which leaves it in the control mode it powers up in.",
     "The program could not reach the instrument to return it to {mode}.",
     LeftToDo::kAtNextConnectionIfStillIdle},
};

const ControllerWords& WordsOf(const ControllerAtLeave& controller) {
  return *std::ranges::find_if(kControllerWords, [&](const ControllerWords& words) {
    return words.shown == controller.shown && (!words.answered || words.answered == controller.answered);
  });
}

void Replace(std::string& sText, std::string_view sName, const std::string& sValue) {
  for (std::size_t u = sText.find(sName); u != std::string::npos; u = sText.find(sName, u + sValue.size()))
    sText.replace(u, sName.size(), sValue);
}

}  // namespace

ControllerAtLeaveBox ControllerAtLeaveText(const std::string& sProductName, const std::string& sSerialNr,
                                           const ControllerAtLeave& controller, bool bKept) {
  const ControllerWords& words = WordsOf(controller);
  const LeftToDoWords& left = *std::ranges::find(kLeftToDoWords, words.left, &LeftToDoWords::left);
  const std::string sInstrument = sSerialNr.empty() ? "instrument, which reports no serial number,"
                                                    : "instrument with serial number " + sSerialNr;
  const std::string sModeText = ControlModeText(controller.lControlMode);
  const std::string sMode =
      "its original controlling mode (" +
      (sModeText.empty() ? "control mode " + std::to_string(controller.lControlMode) : sModeText) + ")";
  std::string sText = "The controller of the " + sInstrument + words.sState + (*words.sWhy ? " " : "") +
                      words.sWhy + automation::kCrLf + (bKept ? left.sKept : left.sNotKept);
  Replace(sText, "{maybe}", kMayStillBeDisabled);
  Replace(sText, "{read}", std::to_string(controller.lModeRead.value_or(controller.lControlMode)));
  Replace(
      sText, "{valve}",
      controller.lValveRead ? " with valve output " + std::to_string(*controller.lValveRead) : std::string());
  Replace(sText, "{mode}", sMode);
  Replace(sText, "{product}", sProductName);
  const bool bOwnBox = controller.answered == kDeclined && left.bSendsBackOnNo;
  if (bOwnBox) sText = OtherProgramText(sProductName) + automation::kCrLf + sText;
  return {sText, bOwnBox};
}

}  // namespace Mervane
