// The instrument's safe state: its controller idling in control mode 4 with valve output 0, entered
// and left with every value read back.
#include <string>
#include <utility>

#include "automation/conversions.h"
#include "automation/prompter.h"
#include "config/application.h"
#include "config/engine_numbers.h"
#include "config/owed/controller_read.h"
#include "config/owed/protected_group_texts.h"
#include "config/required_object.h"
#include "config/safe_state_found_texts.h"
#include "framework/mod_main.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr const char* kApplicationSafeStateModule = "Application";
constexpr const char* kControlModeWarning = "Unable to change instrument control mode.";
constexpr const char* kValveWarning = "The valve output cannot be set to zero.";
constexpr const char* kNoSafeState = " The instrument cannot go to its safe state.";
constexpr const char* kActionNotDone = " What you asked for was not done.";

// Writes lValue and, when that was taken (bWritten), reads the parameter back; the first failure is
// the result and leaves lRead empty.
std::string WriteAndReadBack(KVNBusComTalnetDLL::IConversation& oCom, const char* sParameter,
                             std::int32_t lValue, std::optional<std::int32_t>& lRead, bool& bWritten) {
  lRead.reset();
  std::string sError = oCom.WriteDataDirect(sParameter, automation::Variant(lValue));
  bWritten = sError.empty();
  if (!bWritten) return sError;
  const automation::Variant vntValue = oCom.ReadDataDirect(sParameter, sError);
  if (sError.empty()) lRead = automation::CLng(vntValue);
  return sError;
}

// Reads the controller's mode and then its valve output; a failed mode read leaves the valve output
// unasked. sError takes the first read's failure.
ControllerRead ReadController(KVNBusComTalnetDLL::IConversation& oCom, std::string& sError) {
  const auto readOne = [&](const char* sParameter) -> std::optional<std::int32_t> {
    std::string sReadError;
    const automation::Variant vntValue = oCom.ReadDataDirect(sParameter, sReadError);
    if (sReadError.empty()) return automation::CLng(vntValue);
    if (sError.empty()) sError = sReadError;
    return std::nullopt;
  };
  ControllerRead read;
  read.lControlMode = readOne("ControlMode");
  if (read.lControlMode) read.lValveOut = readOne("ValveOut");
  read.found = ControllerFoundBy(read.lControlMode, read.lValveOut);
  return read;
}

}  // namespace

// An instrument the engine may not touch is not in its safe state, and the warning says so. When
// the instrument took control mode 4 without confirming it, or the valve output cannot be closed, the
// held control mode is written back, so that the instrument is neither left idling unheld nor idling
// with its valve open.
std::string Application::EnterInstrSafeState(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationSafeStateModule,
                                           "EnterInstrSafeState");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  sWarning.clear();
  safeStateHold_.BeginEntry();
  if (!initResetSeen_.bInstrumentMayBeTouched()) {
    sWarning = std::string(kControlModeWarning) + kNoSafeState;
    return {};
  }
  const auto putHeldModeBack = [&] {
    std::string sRestoreText;
    framework::Step(
        sRestoreText,
        [&] {
          sWarning = framework::JoinWithNewLine(
              sWarning, RuleOf(WriteHeldControlMode(*oCom, sRestoreText).outcome).sWarning);
        },
        onFailure);
    return sRestoreText;
  };
  std::string sText;
  std::optional<std::int32_t> lMode;
  bool bModeWritten = false;
  std::string sDeclined;
  framework::Step(
      sText,
      [&] {
        if (!OweHeldControlModeOrAsk(sDeclined)) return;
        sText = WriteAndReadBack(Required(oCom), "ControlMode", kControlModeIdle, lMode, bModeWritten);
      },
      onFailure);
  if (!sDeclined.empty()) {
    sWarning = sDeclined;
    return sText;
  }
  if (!sText.empty() || lMode != kControlModeIdle) {
    sWarning = std::string(kControlModeWarning) + kNoSafeState;
    // A controller that did not take the idle mode, or said which it took, is not idling.
    if (bModeWritten && !lMode) {
      putHeldModeBack();
    } else {
      LogOwedNotSaved(OweHeldControlMode(false));
    }
    return sText;
  }
  std::optional<std::int32_t> lValve;
  bool bValveWritten = false;
  framework::Step(
      sText, [&] { sText = WriteAndReadBack(*oCom, "ValveOut", 0, lValve, bValveWritten); }, onFailure);
  if (sText.empty() && lValve == 0) {
    safeStateHold_.Entered();
    return sText;
  }
  sWarning = std::string(kValveWarning) + kNoSafeState;
  safeStateHold_.NoteIdledBeforeTheValve();
  const std::string sRestoreText = putHeldModeBack();
  return sText.empty() ? sRestoreText : sText;
}

// A mode the instrument reports instead of the held one becomes the held one, so that the data
// show what the instrument does now. The warning says as fact only what a read showed.
std::string Application::LeaveInstrSafeState(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationSafeStateModule,
                                           "LeaveInstrSafeState");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  sWarning.clear();
  safeStateHold_.BeginLeave();
  if (!initResetSeen_.bInstrumentMayBeTouched()) return {};
  std::string sText;
  framework::Step(
      sText, [&] { WriteHeldControlMode(Required(oCom), sText); }, onFailure);
  // A failure before the instrument answered anything leaves the mode unknown.
  const std::optional<ControlModeLeaveResult>& leave = safeStateHold_.LastLeave();
  sWarning = RuleOf(leave ? leave->outcome : ControlModeLeave::kWriteUnanswered).sWarning;
  if (!leave) return sText;
  framework::Step(
      sText,
      [&] {
        if (leave->outcome == ControlModeLeave::kReadBackTheMode) return;
        if (const auto lRead = leave->lRead) InstrData().lControlMode = *lRead;
      },
      onFailure);
  return sText;
}

// The engine no longer holds the instrument in its safe state once it wrote the held mode: the
// controller has it back, or the record of it stays for the next connection. A write that failed
// may have been carried out all the same, its answer lost: the mode is read to tell.
ControlModeLeaveResult Application::WriteHeldControlMode(KVNBusComTalnetDLL::IConversation& oCom,
                                                         std::string& sText) {
  const std::int32_t lHeld = InstrData().lControlMode;
  sText = oCom.WriteDataDirect("ControlMode", automation::Variant(lHeld));
  const bool bWriteAnswered = sText.empty();
  safeStateHold_.Release();
  std::string sReadError;
  const automation::Variant vntValue = oCom.ReadDataDirect("ControlMode", sReadError);
  std::optional<std::int32_t> lRead;
  if (sReadError.empty()) lRead = automation::CLng(vntValue);
  const ControlModeLeaveResult result{ControlModeLeaveOf(bWriteAnswered, lRead, lHeld), lRead};
  const bool bOwed = safeStateHold_.Left(result);
  const ControlModeLeaveRule& rule = RuleOf(result.outcome);
  if (rule.bRecordKept) {
    NoteControlModeLeft(
        ControlModeLeft{lHeld, ControlModeLeftBy::kNotReturned, rule.told == ControllerTold::kStaysDisabled},
        false);
    return result;
  }
  // The idle mode the instrument was found in, written back, leaves it idling, as the read showed: a
  // mode the program left it without at an earlier connection stays owed.
  const std::optional<ControlModeLeft> left = owed_.ControlModeLeftTo(ConnectedSerialNr());
  if (lHeld == kControlModeIdle && left) {
    NoteControlModeLeft(ControlModeLeft{left->lControlMode, left->by, true}, bOwed);
  } else {
    NoteControlModeLeft(std::nullopt, bOwed);
  }
  return result;
}

// The one update of the record of the mode to give back to the connected instrument's controller:
// kept (now) or settled (none). The mode kept is the one from before the program first left the
// controller idling; why, and whether a read showed it idle, the latest. Saved where whether it is
// kept or known idle changed, or where bSave asks for it.
void Application::NoteControlModeLeft(const std::optional<ControlModeLeft>& now, bool bSave) {
  const std::string sSerialNr = ConnectedSerialNr();
  if (sSerialNr.empty()) return;
  const std::optional<ControlModeLeft> left = owed_.ControlModeLeftTo(sSerialNr);
  bool bChanged = false;
  if (!now) {
    bChanged = owed_.ForgetControlMode(sSerialNr);
  } else if (!left) {
    bChanged = owed_.LeaveControlMode(sSerialNr, *now);
  } else {
    owed_.SetControlModeLeft(sSerialNr, ControlModeLeft{left->lControlMode, now->by, now->bKnownIdle});
    bChanged = left->bKnownIdle != now->bKnownIdle;
  }
  if (bChanged || bSave) SaveOwedOrLog(sSerialNr);
}

// Where the entry fails the engine no longer holds the instrument in its safe state: its controller
// may run, which the user has to know, with what to do about it. Where the entry idled the controller
// before its valve output failed, the held mode went back: the text says so rather than that the
// controller runs as it powers up.
std::string Application::ReenterInstrSafeState(KVNBusComTalnetDLL::IConversation& oCom, bool bActionStops,
                                               std::string& sWarning) {
  std::string sText = EnterInstrSafeState(&oCom, sWarning);
  if (sWarning.empty()) return sText;
  safeStateHold_.Release();
  sWarning =
      framework::JoinWithNewLine(sWarning, ControllerMayRunText(safeStateHold_.bIdledBeforeTheValve()) +
                                               (bActionStops ? kActionNotDone : ""));
  return sText;
}

// Nothing is written to an instrument that still idles with its valve output closed: another
// program at work on it, say. One found otherwise is put back, and the user is told at the end of
// the action or poll what the read found and what an action wrote since a read last answered.
std::string Application::KeepInstrInSafeState(KVNBusComTalnetDLL::IConversation& oCom, bool bActionStops,
                                              std::string& sWarning) {
  std::string sText;
  const ControllerRead read = ReadController(oCom, sText);
  if (read.found == ControllerFound::kUnread) return sText;
  const CurrentAction::WrittenMeanwhile meanwhile = action_.TakeWrittenSinceLastRead();
  if (read.found != ControllerFound::kOutOfSafeState) return sText;
  // What the read showed stands where the next read failed: the controller is not held until it is
  // put back.
  ReleaseFoundController();
  sText = ReenterInstrSafeState(oCom, bActionStops, sWarning);
  if (sWarning.empty()) {
    safeStateHold_.NotePutBack(
        PutBackText({*read.lControlMode, read.lValveOut}, meanwhile.sAction, meanwhile.lFluidNr));
    action_.NoteFoundInStory(meanwhile);
  }
  return sText;
}

// A controller a read found out of its safe state is not held, and no idle controller is owed its
// mode: it runs.
void Application::ReleaseFoundController() {
  safeStateHold_.FoundOutOfSafeState();
  LogOwedNotSaved(OweHeldControlMode(false));
  NoteControlModeLeft(std::nullopt, false);
}

// Before the user is asked to give the controller back, it is read: one found out of its safe state
// is said as found, not offered a mode as if it idled.
ControllerRead Application::ReadControllerAtLeave(KVNBusComTalnetDLL::IConversation* oCom) {
  return ReadHeldController(oCom, "ReadControllerAtLeave");
}

ControllerRead Application::ReadHeldController(KVNBusComTalnetDLL::IConversation* oCom,
                                               const char* sProcedure) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationSafeStateModule, sProcedure);
  ControllerRead read;
  if (!safeStateHold_.bHeld() || !initResetSeen_.bInstrumentMayBeTouched()) return read;
  std::string sText;
  framework::Step(
      sText, [&] { read = ReadController(Required(oCom), sText); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  if (read.found == ControllerFound::kOutOfSafeState) ReleaseFoundController();
  return read;
}

void Application::TellPutBack() {
  const std::string sNotice = safeStateHold_.TakePutBackNotice();
  if (!sNotice.empty())
    automation::MsgBox(sNotice, automation::msgbox::kOkOnly | automation::msgbox::kExclamation,
                       kConnectionTitle);
}

// The controller is read before the user is told what the leave left: known idle only where the read
// showed it so, and owed nothing where it runs. The program no longer holds it: the connection closes.
ControllerRead Application::UserKeptControllerIdle(KVNBusComTalnetDLL::IConversation* oCom) {
  const bool bHeld = safeStateHold_.bHeld();
  const ControllerRead read = ReadHeldController(oCom, "UserKeptControllerIdle");
  if (!bHeld || read.found == ControllerFound::kOutOfSafeState) return read;
  safeStateHold_.Release();
  if (safeStateHold_.bControlModeOwed()) {
    NoteControlModeLeft(ControlModeLeft{InstrData().lControlMode, ControlModeLeftBy::kUserKept,
                                        read.found == ControllerFound::kIdle},
                        false);
  }
  return read;
}

// Only a mode the instrument answered counts: a record is never settled by a default.
void Application::SettleControlModeReadGivenBack(KVNBusComTalnetDLL::IConversation& oCom) {
  const std::string sSerialNr = ConnectedSerialNr();
  const std::optional<ControlModeLeft> left = owed_.ControlModeLeftTo(sSerialNr);
  if (!left || left->lControlMode == kControlModeIdle) return;
  std::string sReadError;
  const automation::Variant vntValue = oCom.ReadDataDirect("ControlMode", sReadError);
  if (!sReadError.empty() || automation::CLng(vntValue) != left->lControlMode) return;
  NoteControlModeLeft(std::nullopt, false);
}

bool Application::bControlModeKept() const {
  const std::string sSerialNr = ConnectedSerialNr();
  return !sSerialNr.empty() && (safeStateHold_.bControlModeOwed() || owed_.ControlModeLeftTo(sSerialNr));
}

}  // namespace KVNFluidConfigDLL
