// The connection check: is the instrument at the other end still the one whose data the engine
// holds, and in its normal operating state? A wrong or missing instrument is shown in a
// Retry/Cancel box until the user cancels or the right one answers.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "automation/bindings.h"
#include "automation/clock.h"
#include "automation/conversions.h"
#include "automation/prompter.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "config/application.h"
#include "config/booting_wait.h"
#include "config/engine_numbers.h"
#include "config/init_reset_check_texts.h"
#include "config/init_reset_closing.h"
#include "config/owed/control_mode_leave.h"
#include "config/owed/controller_record_texts.h"
#include "config/owed/own_work_compare.h"
#include "config/owed/protected_group_texts.h"
#include "config/required_object.h"
#include "fieldbus_io/text_values.h"
#include "framework/mod_main.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr const char* kApplicationConnectionCheckModule = "Application";
constexpr int kBoxStyle = automation::msgbox::kRetryCancel | automation::msgbox::kCritical;
using automation::kCrLf;
// The conversation's text for a message that came back with the driver's error 22: the port is
// not open, so no box can help.
constexpr std::string_view kPortNotOpen = "Err: 22";

std::string ReadText(KVNBusComTalnetDLL::IConversation& oCom, const char* sParameter, std::string& sError) {
  const automation::Variant vntValue = oCom.ReadDataDirect(sParameter, sError);
  return KVNMultiFluidWriteFB::TrimEnd(automation::CStr(vntValue));
}

// The instrument as the texts of the check name it: by its serial number, or, for one that reports
// none, as such rather than by an empty number.
std::string InstrumentNamed(const std::string& sSerialNr) {
  const std::string sTrimmed = KVNMultiFluidWriteFB::TrimEnd(sSerialNr);
  if (sTrimmed.empty()) return "instrument, which reports no serial number,";
  return "instrument with serial number " + sTrimmed;
}

// Another copy may hold the instrument's records now, and work on the instrument.
std::string HoldLostText(const std::string& sSerialNr, const std::string& sLost) {
  return "This copy of the program no longer holds what is owed to the " + InstrumentNamed(sSerialNr) +
         " against other copies: " + sLost +
         ". Another copy of the program may be connected to it now, so this one writes nothing more into it "
         "and disconnects from it. Close the other copy, then connect again.";
}

// What the check's texts say of the instrument's state, by what the engine last knew of its
// controller: idle as fact only where the engine holds it so or a read showed it; "may" after a write
// whose answer was lost or a read that failed.
struct StateWords {
  ControllerTold told;
  const char* sState;
};
constexpr StateWords kStateWords[] = {
    {ControllerTold::kStaysDisabled, " is still in idle state."},
    {ControllerTold::kMayStillBeDisabled, " may still be in idle state."},
    {ControllerTold::kInTheModeRead, " is not in idle state: its controller read another control mode."},
    {ControllerTold::kFoundOutOfSafeState, " is not in idle state: its controller may be running."},
    {ControllerTold::kGivenBack, " is no longer in idle state."},
};

std::string StateSentence(const std::string& sSerialNr, ControllerTold told) {
  return "The " + InstrumentNamed(sSerialNr) +
         std::ranges::find(kStateWords, told, &StateWords::told)->sState;
}

// The warning with what the user can do about it.
std::string WithAdvice(const std::string& sWarning, const std::string& sSerialNr, std::int32_t lApp,
                       ControllerTold told) {
  const std::string sConnect = "Please connect " + InstrumentNamed(sSerialNr) + " and try again.";
  if (lApp == -1) return sWarning + kCrLf + sConnect;
  return sWarning + kCrLf + StateSentence(sSerialNr, told) + kCrLf + kCrLf + sConnect;
}

// lKeptMode: the program held the instrument in its safe state and keeps what it owes it, the
// control mode to return to, for the next connection, which knows the instrument again by its serial
// number; the sentence names that mode. The line lost, no read shows the controller idle from then.
std::string KeptForTheNextConnection(const std::string& sSerialNr, std::optional<std::int32_t> lKeptMode) {
  if (!lKeptMode || KVNMultiFluidWriteFB::TrimEnd(sSerialNr).empty()) return {};
  return " The program keeps this for the next connection to it. " +
         ControllerLeftIdleAtNextConnection(*lKeptMode, false);
}

std::string CancelText(const std::string& sSerialNr, std::int32_t lApp, ControllerTold told,
                       std::optional<std::int32_t> lKeptMode) {
  if (lApp == -1) return "The " + InstrumentNamed(sSerialNr) + " was disconnected.";
  return StateSentence(sSerialNr, told) + KeptForTheNextConnection(sSerialNr, lKeptMode);
}

// Retry or Cancel from the user; bRetried records a Retry.
automation::PromptAnswer AskUser(const std::string& sWarning, bool& bRetried) {
  const automation::PromptAnswer answer = automation::MsgBox(sWarning, kBoxStyle, kConnectionTitle);
  if (answer == automation::PromptAnswer::Retry) bRetried = true;
  return answer;
}

}  // namespace

std::optional<std::int32_t> Application::ControlModeKeptAtGiveUp() const {
  if (!safeStateHold_.bHeld()) return std::nullopt;
  std::optional<std::int32_t> lKept;
  automation::Attempt([&] {
    const std::optional<ControlModeLeft> left = owed_.ControlModeLeftTo(ConnectedSerialNr());
    lKept = left ? left->lControlMode : InstrData().lControlMode;
  });
  return lKept;
}

std::string Application::GivenUpWarning() const {
  std::string sSerialNr;
  automation::Attempt([&] { sSerialNr = InstrData().sSerialNr; });
  return CancelText(sSerialNr, lApp_, safeStateHold_.ControllerToldAtCheck(), ControlModeKeptAtGiveUp());
}

std::string Application::LineLostText() const {
  std::string sSerialNr;
  automation::Attempt([&] { sSerialNr = InstrData().sSerialNr; });
  const std::string sLost = "the line to the " + InstrumentNamed(sSerialNr) + " was lost";
  if (!safeStateHold_.bHeld()) return sLost + ".";
  return sLost +
         " while the program held it in its safe state, its controller idle; the program cannot tell what "
         "state it is in now." +
         KeptForTheNextConnection(sSerialNr, ControlModeKeptAtGiveUp());
}

std::string Application::VerifyConnectionBySerialNr(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                                    bool& bCancelled, std::string& sWarning) {
  return VerifyConnection(oCom, bRetried, bCancelled, sWarning, ConnectionCheckFor::kUsersAction);
}

std::string Application::VerifyConnectionAtPoll(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                                bool& bCancelled, std::string& sWarning) {
  return VerifyConnection(oCom, bRetried, bCancelled, sWarning, ConnectionCheckFor::kPoll);
}

std::string Application::VerifyConnectionAtLeave(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                                 bool& bCancelled, std::string& sWarning) {
  return VerifyConnection(oCom, bRetried, bCancelled, sWarning, ConnectionCheckFor::kLeave);
}

std::string Application::VerifyConnection(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                          bool& bCancelled, std::string& sWarning,
                                          ConnectionCheckFor purpose) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationConnectionCheckModule,
                                           "VerifyConnectionBySerialNr");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  bRetried = false;
  if (!initResetSeen_.bInstrumentMayBeTouched()) return {};
  // The check puts the instrument back into its safe state where it finds it out of it: only through
  // the line that passed the gate.
  if (line_.Writing(oCom) == nullptr) return InstrumentLine::kNotOnThisLine;
  std::string sText;
  std::string sSerialNr;
  framework::Step(
      sText, [&] { sSerialNr = InstrData().sSerialNr; }, onFailure);
  auto answer = automation::PromptAnswer::Retry;
  bool bFirstPass = true;
  // Why the line's hold was taken from under it: the instrument is given up, and nothing more written.
  std::optional<std::string> sHoldLost;
  // What the user is told of "InitReset" where it was left alone; no box of this loop's.
  std::string sInitResetWarning;
  // A controller found out of its safe state and not put back is told whatever the passes after meet.
  std::string sControllerWarning;
  do {
    // After a Retry the instrument is asked again, even when the action it runs in met its silence.
    if (!bFirstPass && oCom != nullptr) oCom->ListenAgain();
    bFirstPass = false;
    sWarning.clear();
    sInitResetWarning.clear();
    answer = automation::PromptAnswer::Retry;
    std::string sRead;
    sText.clear();
    framework::Step(
        sText, [&] { sRead = ReadText(Required(oCom), "SerialNr", sText); }, onFailure);
    if (sText.starts_with(kPortNotOpen)) {
      sText = "No communication with " + InstrumentNamed(sSerialNr) + ".";
      break;
    }
    if (!sText.empty()) {
      sText.clear();
      sWarning = "Instrument disconnected.";
    } else if (KVNMultiFluidWriteFB::TrimEnd(sSerialNr) != sRead) {
      sWarning = "Incorrect instrument connected (" + sRead + ").";
    } else if (sHoldLost = line_.HoldLost(); sHoldLost) {
      sText = HoldLostText(sSerialNr, *sHoldLost);
      break;
    } else {
      // An instrument that falls silent once it told its serial number is gone as well.
      const bool bHeldBefore = safeStateHold_.bHeld();
      std::string sTidyText;
      framework::Step(
          sText, [&] { sTidyText = TidyInitReset(*oCom, purpose, bRetried, sInitResetWarning); }, onFailure);
      // Held in its safe state, the instrument is asked whether it still idles, whatever "InitReset"
      // holds: the program's own writes close a 73 its power dip left, and one whose boot is over
      // holds nothing open. Asked after any wait or question, right before the action's first write:
      // an instrument may start its controller only once it has booted, or its power dip again
      // meanwhile. After a Retry the put-back below follows in any case.
      if (sTidyText.empty() && sText.empty() && safeStateHold_.bHeld() && !bRetried &&
          purpose != ConnectionCheckFor::kLeave) {
        framework::Step(
            sText,
            [&] {
              std::string sFoundWarning;
              sTidyText = KeepInstrInSafeState(*oCom, purpose != ConnectionCheckFor::kPoll, sFoundWarning);
              sInitResetWarning = framework::JoinWithNewLine(sInitResetWarning, sFoundWarning);
            },
            onFailure);
      }
      if (bHeldBefore && !safeStateHold_.bHeld()) {
        sControllerWarning = framework::JoinWithNewLine(sControllerWarning, sInitResetWarning);
        sInitResetWarning.clear();
      }
      if (sTidyText.starts_with(kPortNotOpen)) {
        sText = "No communication with " + InstrumentNamed(sSerialNr) + ".";
        break;
      }
      if (!sTidyText.empty()) sWarning = "Instrument disconnected.";
    }
    if (!sWarning.empty()) {
      sWarning = WithAdvice(sWarning, sSerialNr, lApp_, safeStateHold_.ControllerToldAtCheck());
      answer = AskUser(sWarning, bRetried);
    }
  } while (!sWarning.empty() && answer != automation::PromptAnswer::Cancel);
  if (sWarning.empty()) sWarning = std::move(sInitResetWarning);

  bInstrumentGone_ = answer == automation::PromptAnswer::Cancel || sHoldLost;
  // What the program's own writes may have left open on the instrument given up is its own at the
  // next connection in this run too, whose conversation saw nothing of it. Added to what an earlier
  // give-up left: a close that met silence again may not have arrived. An earlier run knows of it only
  // through the records, which note it.
  if (bInstrumentGone_ && oCom != nullptr) {
    const std::set<std::int32_t> alOwn = oCom->alInitResetLeftOpen();
    const std::string sGivenUp = KVNMultiFluidWriteFB::TrimEnd(sSerialNr);
    initResetSeen_.NoteLeftAtGiveUp(sGivenUp, alOwn);
    if (NoteInitResetLeftAtGiveUp(sGivenUp, alOwn)) SaveOwedOrLog(sGivenUp);
  }
  // Given up while held in its safe state, the instrument stays there with its controller disabled:
  // the next connection in this run has to know that the program left it so. The mode kept is the
  // one before the first such connection.
  if (bInstrumentGone_ && safeStateHold_.bHeld()) {
    framework::Step(
        sText,
        [&] {
          // A line lost is often the instrument's power lost, after which its controller runs.
          NoteControlModeLeft(
              ControlModeLeft{InstrData().lControlMode, ControlModeLeftBy::kLostConnection, false}, false);
        },
        onFailure);
  }
  if (answer == automation::PromptAnswer::Cancel) {
    sWarning =
        CancelText(sSerialNr, lApp_, safeStateHold_.ControllerToldAtCheck(), ControlModeKeptAtGiveUp());
    bCancelled = true;
  } else if (bRetried && !sHoldLost) {
    // What was said of "InitReset" left as found stays said: it stops the action the check runs for.
    std::string sPutBackWarning;
    PutBackIntoSafeState(*oCom, purpose, sText, sPutBackWarning);
    sWarning = framework::JoinWithNewLine(sWarning, sPutBackWarning);
  }
  sWarning = framework::JoinWithNewLine(sWarning, sControllerWarning);
  // The poll tells at once what it put back; an action, once it is over.
  if (purpose == ConnectionCheckFor::kPoll)
    sWarning = framework::JoinWithNewLine(sWarning, safeStateHold_.TakePutBackNotice());
  return sText;
}

// 64 (a single protected write) goes back to 0, 73 (the protected group open) on to 82, unasked only
// where this program's own work, cut short, left it so: another program's write would be cut into.
// Any other holder is given the time an instrument needs to boot, first of all, since one whose
// power dipped answers 73 until it has booted, and one back after a Retry may answer its start-up
// state. Each purpose then does its own: an action of the user's asks him, the poll tells him once,
// and the leave of the safe state, which writes no protected parameter, neither asks nor tells.
// Before all that, an instrument held in its safe state is asked whether it still idles: one whose
// power dipped runs its controller again, in the mode it powers up in, and goes back before the wait,
// the question or any write; one that cannot stops the action. After a Retry the check puts it back
// once it is over; the leave gives the controller its mode in any case.
std::string Application::TidyInitReset(KVNBusComTalnetDLL::IConversation& oCom, ConnectionCheckFor purpose,
                                       bool bCameBack, std::string& sWarning) {
  const InitResetRead read = ReadInitResetHeldOpen(oCom);
  if (!read.sError.empty()) return read.sError;
  if (!read.lOpen) {
    NoteInitResetClosed();
    return {};
  }
  if (bInitResetLeftOpenByOwnWork(ConnectedSerialNr(), *read.lOpen, oCom.alInitResetLeftOpen()))
    return CloseOwnInitReset(oCom, *read.lOpen);
  if (safeStateHold_.bHeld() && !bCameBack && purpose != ConnectionCheckFor::kLeave) {
    std::string sText = KeepInstrInSafeState(oCom, purpose != ConnectionCheckFor::kPoll, sWarning);
    if (!sText.empty() || !sWarning.empty()) return sText;
  }
  switch (purpose) {
    case ConnectionCheckFor::kUsersAction:
      return AskAboutInitReset(oCom, bCameBack, sWarning);
    case ConnectionCheckFor::kPoll:
      initResetSeen_.TellAtPoll(*read.lOpen, bCameBack, automation::Current<automation::Clock>()->Now(),
                                sWarning);
      return {};
    case ConnectionCheckFor::kLeave:
      // Giving the controller back writes no protected parameter: what another program holds is its own.
      return {};
  }
  return {};
}

Application::InitResetRead Application::ReadInitResetHeldOpen(KVNBusComTalnetDLL::IConversation& oCom) {
  InitResetRead read;
  const std::string sValue = ReadText(oCom, "InitReset", read.sError);
  if (!read.sError.empty()) return read;
  for (const std::int32_t lOpen :
       {KVNMultiFluidWriteFB::kSafeState, KVNMultiFluidWriteFB::kProtectedGroupOpen}) {
    if (sValue == std::to_string(lOpen)) read.lOpen = lOpen;
  }
  return read;
}

// Nothing is held open now: what the poll told or waited for is over, what a give-up left is closed,
// and the records of work cut short before explain no value held open from now on, in this
// connection or any later one.
void Application::NoteInitResetClosed() {
  initResetSeen_.NoteClosed(ConnectedSerialNr());
  if (NoteInitResetSeenClosed(ConnectedSerialNr())) SaveOwedOrLog(ConnectedSerialNr());
}

std::string Application::CloseOwnInitReset(KVNBusComTalnetDLL::IConversation& oCom, std::int32_t lOpen) {
  std::string sText = oCom.WriteDataDirect("InitReset", automation::Variant(InitResetClosingValue(lOpen)));
  if (sText.empty()) NoteInitResetClosed();
  return sText;
}

// After the wait, an instrument that holds nothing open lets the action go on unasked; the user is
// asked about one that still does. Whatever he answers, the instrument is asked again, and a value
// that holds nothing open by then lets his action go on with nothing written.
std::string Application::AskAboutInitReset(KVNBusComTalnetDLL::IConversation& oCom, bool bCameBack,
                                           std::string& sWarning) {
  WaitForBooting(oCom);
  const InitResetRead afterWait = ReadInitResetHeldOpen(oCom);
  if (!afterWait.sError.empty()) return afterWait.sError;
  if (!afterWait.lOpen) {
    NoteInitResetClosed();
    return {};
  }
  const std::int32_t lOpen = *afterWait.lOpen;
  const InitResetClosing closing = CloseInitResetWhereAgreed(oCom, InitResetNotOwnQuestion(lOpen, bCameBack),
                                                             lOpen, InitResetClosingValue(lOpen));
  if (!closing.sText.empty()) return closing.sText;
  if (closing.bAgreed) {
    if (closing.lReadAgain == lOpen || !bInitResetHoldsOpen(*closing.lReadAgain)) {
      NoteInitResetClosed();
    } else {
      sWarning = InitResetChangedMeanwhileText(lOpen, *closing.lReadAgain);
    }
    return {};
  }
  const InitResetRead answered = ReadInitResetHeldOpen(oCom);
  if (!answered.sError.empty()) return answered.sError;
  if (!answered.lOpen) {
    NoteInitResetClosed();
    return {};
  }
  sWarning = InitResetLeftAsFoundText(*answered.lOpen, bCameBack);
  return {};
}

// An instrument that came back after a Retry may have been powered up again: one the engine holds
// in its safe state goes there again in full, and the entry's texts are the check's; any other
// only has its valve output closed.
void Application::PutBackIntoSafeState(KVNBusComTalnetDLL::IConversation& oCom, ConnectionCheckFor purpose,
                                       std::string& sText, std::string& sWarning) {
  if (safeStateHold_.bHeld()) {
    std::string sEntryText = ReenterInstrSafeState(oCom, purpose != ConnectionCheckFor::kPoll, sWarning);
    if (sText.empty()) sText = std::move(sEntryText);
    return;
  }
  oCom.WriteDataDirect("ValveOut", automation::Variant(std::int32_t{0}));
}

std::string Application::VerifyConnectionInitReset(KVNBusComTalnetDLL::IConversation* oCom, bool& bRetried,
                                                   bool& /*bCancelled*/, std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationConnectionCheckModule,
                                           "VerifyConnectionInitReset");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  bRetried = false;
  std::string sText;
  auto answer = automation::PromptAnswer::Retry;
  bool bFirstPass = true;
  do {
    // After a Retry the instrument is asked again, even when the action it runs in met its silence.
    if (!bFirstPass && oCom != nullptr) oCom->ListenAgain();
    bFirstPass = false;
    sWarning.clear();
    answer = automation::PromptAnswer::Retry;
    std::string sValue;
    sText.clear();
    framework::Step(
        sText, [&] { sValue = ReadText(Required(oCom), "InitReset", sText); }, onFailure);
    if (sText.empty() && sValue == "73") {
      sWarning = std::string("The instrument is booting or not in normal operating mode.") + kCrLf +
                 "Please wait until the instrument has booted (green LED stays continuously on).";
      answer = AskUser(sWarning, bRetried);
    }
  } while (!sWarning.empty() && answer != automation::PromptAnswer::Cancel);
  return sText;
}

}  // namespace KVNFluidConfigDLL
