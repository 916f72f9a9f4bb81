// The instrument's safe state: its controller idling in control mode 4 with valve output 0, entered
// and left with every value read back.
#include <string>
#include <utility>

#include "automation/conversions.h"
#include "automation/prompter.h"
#include "config/application.h"
#include "config/engine_numbers.h"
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
  bIdledBeforeTheValve_ = false;
  if (!bInstrumentMayBeTouched()) {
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
    bHeldInSafeState_ = true;
    return sText;
  }
  sWarning = std::string(kValveWarning) + kNoSafeState;
  bIdledBeforeTheValve_ = true;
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
  lastControlModeLeave_.reset();
  if (!bInstrumentMayBeTouched()) return {};
  std::string sText;
  framework::Step(
      sText, [&] { WriteHeldControlMode(Required(oCom), sText); }, onFailure);
  // A failure before the instrument answered anything leaves the mode unknown.
  sWarning =
      RuleOf(lastControlModeLeave_ ? lastControlModeLeave_->outcome : ControlModeLeave::kWriteUnanswered)
          .sWarning;
  if (!lastControlModeLeave_) return sText;
  framework::Step(
      sText,
      [&] {
        if (lastControlModeLeave_->outcome == ControlModeLeave::kReadBackTheMode) return;
        if (const auto lRead = lastControlModeLeave_->lRead) InstrData().lControlMode = *lRead;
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
  bHeldInSafeState_ = false;
  std::string sReadError;
  const automation::Variant vntValue = oCom.ReadDataDirect("ControlMode", sReadError);
  std::optional<std::int32_t> lRead;
  if (sReadError.empty()) lRead = automation::CLng(vntValue);
  const ControlModeLeaveResult result{ControlModeLeaveOf(bWriteAnswered, lRead, lHeld), lRead};
  lastControlModeLeave_ = result;
  const std::string sSerialNr = ConnectedSerialNr();
  const bool bOwed = std::exchange(bControlModeOwed_, false);
  if (RuleOf(result.outcome).bRecordKept) {
    // The mode kept is the one from before the program first left the controller idling; whether a
    // read showed it idle, the latest.
    if (sSerialNr.empty()) return result;
    const bool bKnownIdle = RuleOf(result.outcome).told == ControllerTold::kStaysDisabled;
    const auto [left, bNew] = controlModesLeftInSafeState_.try_emplace(
        sSerialNr, ControlModeLeft{lHeld, ControlModeLeftBy::kNotReturned, bKnownIdle});
    left->second.by = ControlModeLeftBy::kNotReturned;
    const bool bKnownIdleBefore = std::exchange(left->second.bKnownIdle, bKnownIdle);
    if (bNew || bKnownIdleBefore != bKnownIdle) SaveOwedOrLog(sSerialNr);
    return result;
  }
  // The idle mode the instrument was found in, written back, leaves it idling, as the read showed: a
  // mode the program left it without at an earlier connection stays owed.
  const auto left = controlModesLeftInSafeState_.find(sSerialNr);
  const bool bLeftBefore = left != controlModesLeftInSafeState_.end();
  const bool bNowKnownIdle =
      bLeftBefore && lHeld == kControlModeIdle && !std::exchange(left->second.bKnownIdle, true);
  if (bLeftBefore && lHeld != kControlModeIdle) controlModesLeftInSafeState_.erase(left);
  if (bOwed || (bLeftBefore && lHeld != kControlModeIdle) || bNowKnownIdle) SaveOwedOrLog(sSerialNr);
  return result;
}

// Where the entry fails the engine no longer holds the instrument in its safe state: its controller
// may run, which the user has to know, with what to do about it. Where the entry idled the controller
// before its valve output failed, the held mode went back: the text says so rather than that the
// controller runs as it powers up.
std::string Application::ReenterInstrSafeState(KVNBusComTalnetDLL::IConversation& oCom, bool bActionStops,
                                               std::string& sWarning) {
  std::string sText = EnterInstrSafeState(&oCom, sWarning);
  if (sWarning.empty()) return sText;
  bHeldInSafeState_ = false;
  sWarning = framework::JoinWithNewLine(
      sWarning, ControllerMayRunText(bIdledBeforeTheValve_) + (bActionStops ? kActionNotDone : ""));
  return sText;
}

// Nothing is written to an instrument that still idles with its valve output closed: another
// program at work on it, say. One found otherwise is put back, and the user is told at the end of
// the action or poll what the read found and what an action wrote since a read last answered.
std::string Application::KeepInstrInSafeState(KVNBusComTalnetDLL::IConversation& oCom, bool bActionStops,
                                              std::string& sWarning) {
  std::string sText;
  const automation::Variant vntMode = oCom.ReadDataDirect("ControlMode", sText);
  if (!sText.empty()) return sText;
  const automation::Variant vntValve = oCom.ReadDataDirect("ValveOut", sText);
  if (!sText.empty()) return sText;
  const SafeStateRead found{automation::CLng(vntMode), automation::CLng(vntValve)};
  const WrittenMeanwhile meanwhile = std::exchange(writtenSinceLastRead_, {});
  if (found.lControlMode == kControlModeIdle && found.lValveOut == 0) return {};
  sText = ReenterInstrSafeState(oCom, bActionStops, sWarning);
  if (sWarning.empty())
    sPutBackNotice_ = framework::JoinWithNewLine(sPutBackNotice_,
                                                 PutBackText(found, meanwhile.sAction, meanwhile.lFluidNr));
  return sText;
}

std::string Application::TakePutBackNotice() { return std::exchange(sPutBackNotice_, {}); }

void Application::TellPutBack() {
  const std::string sNotice = TakePutBackNotice();
  if (!sNotice.empty())
    automation::MsgBox(sNotice, automation::msgbox::kOkOnly | automation::msgbox::kExclamation,
                       kConnectionTitle);
}

// The mode kept is the one from before the program first left the controller idling; the reason is
// the latest. The program holds the controller idle as the user keeps it so.
void Application::UserKeptControllerIdle() {
  const std::string sSerialNr = ConnectedSerialNr();
  if (!bControlModeOwed_ || sSerialNr.empty()) return;
  const auto [left, bNew] = controlModesLeftInSafeState_.try_emplace(
      sSerialNr, ControlModeLeft{InstrData().lControlMode, ControlModeLeftBy::kUserKept, true});
  left->second.by = ControlModeLeftBy::kUserKept;
  const bool bKnownIdleBefore = std::exchange(left->second.bKnownIdle, true);
  if (bNew || !bKnownIdleBefore) SaveOwedOrLog(sSerialNr);
}

// Only a mode the instrument answered counts: a record is never settled by a default.
void Application::SettleControlModeReadGivenBack(KVNBusComTalnetDLL::IConversation& oCom) {
  const std::string sSerialNr = ConnectedSerialNr();
  const auto left = controlModesLeftInSafeState_.find(sSerialNr);
  if (left == controlModesLeftInSafeState_.end() || left->second.lControlMode == kControlModeIdle) return;
  std::string sReadError;
  const automation::Variant vntValue = oCom.ReadDataDirect("ControlMode", sReadError);
  if (!sReadError.empty() || automation::CLng(vntValue) != left->second.lControlMode) return;
  controlModesLeftInSafeState_.erase(left);
  SaveOwedOrLog(sSerialNr);
}

bool Application::bControlModeKept() const {
  const std::string sSerialNr = ConnectedSerialNr();
  return !sSerialNr.empty() && (bControlModeOwed_ || controlModesLeftInSafeState_.contains(sSerialNr));
}

}  // namespace KVNFluidConfigDLL
