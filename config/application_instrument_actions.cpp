// The instrument actions: thin public members around one dispatcher that checks the slot and the
// connection, runs the named action through the fieldbus fluidset reader and writer, returns to
// the instrument's active fluidset, and runs the action again after the user reconnected the
// instrument and pressed Retry.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "automation/conversions.h"
#include "config/application.h"
#include "config/application_write_actions.h"
#include "config/engine_actions.h"
#include "config/engine_numbers.h"
#include "config/owed/interrupted_write.h"
#include "config/owed/write_ahead.h"
#include "config/required_object.h"
#include "config/safe_state_found_texts.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/text_values.h"
#include "framework/mod_main.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNBusComTalnetDLL::IConversation;
using KVNDataClassic::Data;
using W = KVNMultiFluidWriteFB::CapabilityWord;

constexpr const char* kApplicationInstrumentActionsModule = "Application";
constexpr std::int32_t kLastSlotWithoutUnitName = 7;
constexpr std::int32_t kSourceFluidset = 8;

}  // namespace

// Each fluidset read is activated in turn: cut short, the read leaves the instrument measuring with
// one of them instead of the active one.
std::string Application::ReadFluidsetsBasic(IConversation* oCom, std::string& sWarning) {
  return OwedWhileRunning(oCom, std::nullopt, "ReadFluidsetsBasic", sWarning);
}

// A read of the source names, cut short, the fluidset the editor was opening on (see BeginOwed).
std::string Application::ReadFluidset(IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
  std::string sText = OwedWhileRunning(oCom, lFluidNr, "ReadFluidset", sWarning);
  if (lFluidNr == kPrimaryFluidNr) reads_.EditorSourceRead();
  return sText;
}

std::string Application::ReadFluidsetBasic(IConversation* oCom, std::int32_t lFluidNr,
                                           std::string& sWarning) {
  return OwedWhileRunning(oCom, lFluidNr, "ReadFluidsetBasic", sWarning);
}

std::string Application::ReadFluidsetCapUnitTypes(IConversation* oCom, std::int32_t lFluidNr,
                                                  std::string& sWarning) {
  return OwedWhileRunning(oCom, lFluidNr, "ReadFluidsetCapUnitTypes", sWarning);
}

std::string Application::ReadFluidsetWithoutLUT(IConversation* oCom, std::int32_t lFluidNr,
                                                std::string& sWarning) {
  return OwedWhileRunning(oCom, lFluidNr, "ReadFluidsetWithoutLUT", sWarning);
}

// The user's own writes settle what a lending of the fluidset left owed, as far as they wrote it
// (a whole write ending with a warning too: the instrument holds the user's fluidset but for the
// value named). After a clean write the slot holds what was written, which the instrument may keep
// otherwise (a word it derives): a lending reads the fluidset again before it keeps it.
std::string Application::WriteFluidset(IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
  return UserWrite(oCom, lFluidNr, "WriteFluidset", sWarning);
}

std::string Application::WriteFluidsetBasic(IConversation* oCom, std::int32_t lFluidNr,
                                            std::string& sWarning) {
  return UserWrite(oCom, lFluidNr, "WriteFluidsetBasic", sWarning);
}

std::string Application::ClearFluidset(IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
  return UserWrite(oCom, lFluidNr, "ClearFluidset", sWarning);
}

std::string Application::WriteControllerSpeed(IConversation* oCom, std::int32_t lFluidNr,
                                              std::string& sWarning) {
  return UserWrite(oCom, lFluidNr, "WriteControllerSpeed", sWarning);
}

// A write the instrument refused or failed, while it stays connected, leaves the slot with what the
// instrument holds, read back, instead of what was to be written: nothing shows the fluidset changed
// before the instrument took the change. A read-back that fails too leaves the slot unsure, which
// bRefusedWriteReadBack tells; its failure goes to the log, the write's own texts stand. The write
// stays owed until the read-back has shown what the fluidset holds: an instrument given up before
// that may hold the write in part and measure with it, which the user is told at once, before the
// write's own words, and the next connection finishes.
std::string Application::UserWrite(IConversation* oCom, std::int32_t lFluidNr, const char* sAction,
                                   std::string& sWarning) {
  return AsOneStory(sAction, lFluidNr, sWarning,
                    [&] { return UserWriteSteps(oCom, lFluidNr, sAction, sWarning); });
}

std::string Application::UserWriteSteps(IConversation* oCom, std::int32_t lFluidNr, const char* sAction,
                                        std::string& sWarning) {
  action_.NoteRefusedWriteReadBack(false);
  std::shared_ptr<KVNDataClassic::FluidSet> oHeldBefore;
  std::string sText = ReadHeldBefore(oCom, lFluidNr, sAction, oHeldBefore, sWarning);
  if (!sText.empty() || !sWarning.empty()) return sText;
  sText = BeginOwed(lFluidNr, sAction, sWarning, std::move(oHeldBefore));
  if (!sText.empty() || !sWarning.empty()) return sText;
  action_.NoteBegun(false);
  sText = Action(sAction, oCom, lFluidNr, sAction, sWarning, true);
  reads_.ForgetRead(lFluidNr);
  if (sText.empty()) UserWrote(sAction, lFluidNr, sWarning.empty());
  if ((sText.empty() && sWarning.empty()) || bInstrumentGone_ || !Data::IsFluidsetIndex(lFluidNr)) {
    EndOwed(bInstrumentGone_ && action_.bBegun(), sWarning);
    return sText;
  }
  std::string sReadWarning;
  const std::string sReadText = Action("ReadBack", oCom, lFluidNr, kReadBackAfterWrite, sReadWarning, true);
  action_.NoteRefusedWriteReadBack(sReadText.empty() && sReadWarning.empty());
  if (auto debug = oDebug(); debug && !action_.bRefusedWriteReadBack())
    debug->LogMsg("Warning", "Fluidset " + std::to_string(lFluidNr + 1) +
                                 " could not be read back after a failed write: " +
                                 framework::JoinWithNewLine(sReadText, sReadWarning));
  if (bInstrumentGone_) {
    // Given up at the check before the read-back, nothing told it yet.
    if (!action_.bBegun()) {
      std::string sInterrupted;
      TellInterruptedWrite(sInterrupted);
      sReadWarning = framework::JoinWithNewLine(sInterrupted, sReadWarning);
    }
    sWarning = framework::JoinWithNewLine(sReadWarning, sWarning);
  }
  EndOwed(bInstrumentGone_, sWarning);
  return sText;
}

// The fluidset the user activates is the one the instrument measures with after anything owed to it
// is given back, once the instrument confirmed it; until then the fluidset active before is owed.
// The return to the fluidset active already (after a failed read, say) chooses none.
std::string Application::ActivateFluidset(IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
  return Activate(oCom, lFluidNr, sWarning, true);
}

std::string Application::Activate(IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning,
                                  bool bOwedWhileRunning) {
  std::int32_t lActiveBefore = -1;
  automation::Attempt([&] { lActiveBefore = InstrData().lActiveFluidNr; });
  std::string sText = bOwedWhileRunning
                          ? OwedWhileRunning(oCom, lFluidNr, "ActivateFluidset", sWarning)
                          : Action("ActivateFluidset", oCom, lFluidNr, "ActivateFluidset", sWarning, false);
  if (sText.empty() && sWarning.empty()) {
    ActivationConfirmed();
    // The program's own return to the fluidset active before chooses nothing for the user.
    if (bOwedWhileRunning && lFluidNr != lActiveBefore) UserActivated(lFluidNr);
  }
  return sText;
}

std::string Application::EnterInstrumentSafeState(IConversation* oCom, std::string& sWarning) {
  return Action("EnterInstrumentSafeState", oCom, std::nullopt, "EnterInstrumentSafeState", sWarning, false);
}

std::string Application::LeaveInstrumentSafeState(IConversation* oCom, std::string& sWarning) {
  return Action("LeaveInstrumentSafeState", oCom, std::nullopt, "LeaveInstrumentSafeState", sWarning, false);
}

std::string Application::ReadDiagnostic(IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning,
                                        std::string& sDiagnostic) {
  sDiagnosticText_.clear();
  std::string sText = OwedWhileRunning(oCom, lFluidNr, "ReadDiagnostic", sWarning);
  sDiagnostic = sDiagnosticText_;
  return sText;
}

std::string Application::Action(const char* sMember, IConversation* oCom,
                                std::optional<std::int32_t> lFluidNr, const char* sAction,
                                std::string& sWarning, bool bReactivate, bool bVerifyConnection) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationInstrumentActionsModule, sMember);
  // An instrument that falls silent keeps the user waiting once, not once for every transfer left.
  const KVNBusComTalnetDLL::ActionScope action(oCom);
  const KVNBusComTalnetDLL::InitResetLeftOpenScope noting(oCom, InitResetLeftOpenNoter());
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const std::int32_t lSlot = lFluidNr ? *lFluidNr : InstrData().lActiveFluidNr;
        sText = AsOneStory(sAction, lSlot, sWarning, [&] {
          return InstrumentAction_Internal(oCom, lSlot, sAction, sWarning, bReactivate, bVerifyConnection);
        });
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

// The check after a failed action may find that the user reconnected the instrument and pressed
// Retry; the action then runs again on it. A check that stopped the action, was cancelled or ended
// with a warning adds its texts to the action's.
std::string Application::InstrumentAction_Internal(IConversation* oCom, std::int32_t lFluidNr,
                                                   const std::string& sAction, std::string& sWarning,
                                                   bool bReactivate, bool bVerifyConnection) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationInstrumentActionsModule,
                                           "InstrumentAction_Internal");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  sWarning.clear();
  if (!Data::IsFluidsetIndex(lFluidNr)) {
    sWarning = "Invalid fluid number selected.";
    return {};
  }
  // Every action talks to the instrument through the line that passed the gate, or not at all: its
  // reads activate the fluidset they read, and the safe state's entry and leave write its controller.
  if (line_.Writing(oCom) == nullptr) return InstrumentLine::kNotOnThisLine;
  std::string sText;
  std::string sCheckText;
  std::string sCheckWarning;
  bool bRetried = false;
  bool bCancelled = false;
  // Giving the controller back writes no protected parameter: its check is the leave's.
  const ConnectionCheckFor purpose =
      sAction == "LeaveInstrumentSafeState" ? ConnectionCheckFor::kLeave : ConnectionCheckFor::kUsersAction;
  const auto check = [&] {
    sCheckText.clear();
    sCheckWarning.clear();
    bRetried = false;
    if (!bVerifyConnection) return;
    // An instrument the user gave up is not asked after again: what is left of his action counts
    // as cancelled at once, without another box and without waiting on the line.
    if (bInstrumentGone_) {
      bCancelled = true;
      sCheckWarning = GivenUpWarning();
      return;
    }
    framework::Step(
        sCheckText,
        [&] { sCheckText = VerifyConnection(oCom, bRetried, bCancelled, sCheckWarning, purpose); },
        onFailure);
  };
  check();
  const bool bStoppedBefore = !sCheckText.empty() || !sCheckWarning.empty() || bCancelled;
  action_.NoteBegun(!bStoppedBefore);
  if (!bStoppedBefore && stepObserver_) stepObserver_->ActionBegun();
  activeReturn_.Begin();
  // What the action writes is told by whichever read next finds the instrument out of its safe state:
  // the one after it, or the check after a pass that failed; an action another runs keeps the first's.
  if (!bStoppedBefore && safeStateHold_.bHeld() && WritesIntoTheInstrument(sAction))
    action_.NoteWritten(FindEngineAction(sAction)->sName, lFluidNr);
  if (!bStoppedBefore) {
    action_.NoteStoryPass(sAction, false);
    do {
      sText = WatchedPass(procedure, oCom, lFluidNr, sAction, sWarning, bReactivate);
      bRetried = false;
      if (sText.empty()) break;
      check();
      if (sCheckText.empty() && sCheckWarning.empty() && !bCancelled && bRetried) sText.clear();
    } while (sCheckText.empty() && sCheckWarning.empty() && bRetried && !bCancelled);
    // A pass that failed did not write all it was to.
    action_.NoteStoryPass(sAction, sText.empty());
  }
  if (bStoppedBefore || bCancelled || !sCheckWarning.empty()) {
    if (sText.empty()) sText = sCheckText;
    if (!bStoppedBefore && bCancelled && !sText.empty()) TellInterruptedWrite(sWarning);
    // Given up after the leave wrote the mode, the instrument is in the state the leave's own word
    // tells from what it read, not "still in idle state".
    const bool bLeaveTold =
        !bStoppedBefore && bCancelled && purpose == ConnectionCheckFor::kLeave && !sWarning.empty();
    if (!bLeaveTold) sWarning = sWarning.empty() ? sCheckWarning : sWarning + "\r\n" + sCheckWarning;
  }
  // A power dip inside the action leaves no trace the next check would see: the program's own writes
  // close the 73 it left, and its boot may be over by then. Where it cannot be put back, the action's
  // own words stand and the user learns that the controller may be running.
  if (bVerifyConnection && !bStoppedBefore && !bCancelled && sCheckWarning.empty() &&
      safeStateHold_.bHeld() && WritesIntoTheInstrument(sAction)) {
    std::string sFoundWarning;
    std::string sReadText;
    framework::Step(
        sReadText, [&] { sReadText = KeepInstrInSafeState(Required(oCom), false, sFoundWarning); },
        onFailure);
    if (auto debug = oDebug(); debug && !sReadText.empty())
      debug->LogMsg("Warning", "The safe state could not be read after " + sAction + ": " + sReadText);
    sWarning = framework::JoinWithNewLine(sWarning, sFoundWarning);
  }
  return sText;
}

// An action of the user's given up may have left the fluidset it worked on active, and a write half
// done: the warning says so instead of what the failed return to the active fluidset said, which
// goes to the log. An action that owes nothing (a give-back, a read of what is owed) says nothing.
void Application::TellInterruptedWrite(std::string& sWarning) {
  const std::optional<OwedLedger::Key> running = owed_.Running();
  const std::optional<InterruptedWrite> owed = running ? owed_.Write(*running) : std::nullopt;
  if (!owed) return;
  // The record kept of the running action notes what its writes may have left in "InitReset".
  const std::set<std::int32_t> alLeftOpen = owed->initReset.alLeftOpen.value_or(std::set<std::int32_t>{});
  const auto sInterrupted =
      InterruptedWriteWarning(owed->sAction, owed->lFluidNr, owed->lActiveFluidNr, !owed->sSerialNr.empty(),
                              WriteAheadOf(*owed), alLeftOpen);
  if (!sInterrupted) return;
  if (!sWarning.empty()) {
    if (auto debug = oDebug()) debug->LogMsg("Warning", sWarning);
  }
  sWarning = *sInterrupted;
}

// One run of the action: the active fluid number re-read when the held one is no slot, the action,
// and the return to the active fluidset, which also follows a failed action.
std::string Application::ActionPass(const framework::TextProcedure& procedure, IConversation* oCom,
                                    std::int32_t lFluidNr, const std::string& sAction, std::string& sWarning,
                                    bool bReactivate) {
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  std::string sActivationText;
  if (bReactivate) {
    framework::Step(
        sText,
        [&] {
          auto& oInstrData = InstrData();
          if (Data::IsFluidsetIndex(oInstrData.lActiveFluidNr)) return;
          const automation::Variant vntFluidNr = Required(oCom).ReadDataDirect("FluidNr", sActivationText);
          if (sActivationText.empty()) oInstrData.lActiveFluidNr = automation::CLng(vntFluidNr);
        },
        onFailure);
  }
  if (sActivationText.empty()) {
    framework::GuardedStep(
        sText,
        [&] {
          Slot(lFluidNr).lFluidNr = lFluidNr;
          sText = RunAction(oCom, lFluidNr, sAction, sWarning);
        },
        onFailure);
  }
  // A return that fails leaves the fluidset the action worked on active; one confirmed settles what
  // an earlier failed return left owed.
  activeReturn_.Begin();
  if (bReactivate && sActivationText.empty()) {
    std::string sActivationWarning;
    framework::Step(
        sActivationText,
        [&] {
          sActivationText = automation::CStr(
              WriteFB().ActivateFluidset(oCom, InstrData().lActiveFluidNr, sActivationWarning));
          if (sWarning.empty()) sWarning = sActivationWarning;
        },
        onFailure);
    if (sActivationText.empty() && sActivationWarning.empty()) {
      ActivationConfirmed();
    } else {
      NoteFailedReturn(oCom);
    }
  }
  if (bReactivate && sText.empty()) sText = sActivationText;
  return sText;
}

// An instrument that measures with the active fluidset after all owes nothing; one that does not
// say leaves the fluidset the action worked on as the one it may measure with.
void Application::NoteFailedReturn(IConversation* oCom) {
  std::string sReadText;
  std::int32_t lHeld = -1;
  automation::Attempt([&] {
    const automation::Variant vntFluidNr = Required(oCom).ReadDataDirect("FluidNr", sReadText);
    if (sReadText.empty()) lHeld = automation::CLng(vntFluidNr);
  });
  std::int32_t lActive = -1;
  automation::Attempt([&] { lActive = InstrData().lActiveFluidNr; });
  if (sReadText.empty() && lHeld == lActive) {
    ActivationConfirmed();
    return;
  }
  activeReturn_.Failed(Data::IsFluidsetIndex(lHeld) ? std::optional(lHeld) : std::nullopt);
}

// The action of that exact name; another gives a warning and does nothing.
std::string Application::RunAction(IConversation* oCom, std::int32_t lFluidNr, const std::string& sAction,
                                   std::string& sWarning) {
  using Run = std::string (*)(Application&, IConversation*, std::int32_t, std::string&);
  struct Entry {
    std::string_view sName;
    Run run;
  };
  // The user's write, and the same into a fluidset lent to a calculation in the instrument.
  static constexpr Run kWrite = [](Application& a, IConversation* oCom, std::int32_t lFluidNr,
                                   std::string& sWarning) {
    return a.WriteFluidsetAction(oCom, lFluidNr, sWarning);
  };
  static constexpr std::array<Entry, 20> kActions{{
      {"EnterInstrumentSafeState",
       [](Application& a, IConversation* oCom, std::int32_t, std::string& sWarning) {
         return a.EnterInstrSafeState(oCom, sWarning);
       }},
      {"LeaveInstrumentSafeState",
       [](Application& a, IConversation* oCom, std::int32_t, std::string& sWarning) {
         return a.LeaveInstrSafeState(oCom, sWarning);
       }},
      {"ActivateFluidset",
       [](Application& a, IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
         std::string sText = automation::CStr(a.WriteFB().ActivateFluidset(oCom, lFluidNr, sWarning));
         if (sText.empty() && sWarning.empty()) a.InstrData().lActiveFluidNr = lFluidNr;
         return sText;
       }},
      {"ReadDiagnostic",
       [](Application& a, IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
         return a.ReadDiagnosticWords(oCom, lFluidNr, sWarning, true);
       }},
      {"ReadFluidset",
       [](Application& a, IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
         return a.ReadWholeFluidset(oCom, lFluidNr, &KVNMultiFluidWriteFB::Application::ReadFluidset,
                                    sWarning);
       }},
      {"ReadFluidsetBasic",
       [](Application& a, IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
         return a.WriteFB().ReadFluidsetBasic(oCom, a.lInstrProp_, &a.Slot(lFluidNr), sWarning);
       }},
      {"ReadFluidsetWhateverState",
       [](Application& a, IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
         return a.ReadWholeFluidset(oCom, lFluidNr,
                                    &KVNMultiFluidWriteFB::Application::ReadFluidsetWhateverState, sWarning);
       }},
      // What it read after the write switched the instrument's own conversion on is the write's own.
      {kReadBackAfterWrite,
       [](Application& a, IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
         std::string sText = a.ReadWholeFluidset(
             oCom, lFluidNr, &KVNMultiFluidWriteFB::Application::ReadFluidsetWhateverState, sWarning);
         if (sText.empty() && sWarning.empty()) a.NoteConversionReadBack(lFluidNr, a.Slot(lFluidNr));
         return sText;
       }},
      {kReadHeldBefore,
       [](Application& a, IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
         return a.WriteFB().ReadFluidsetWhateverState(oCom, a.lInstrProp_,
                                                      &a.reads_.HeldBeforeToRead(lFluidNr), sWarning);
       }},
      {"ReadFluidsetsBasic", [](Application& a, IConversation* oCom, std::int32_t,
                                std::string& sWarning) { return a.ReadAllFluidsetsBasic(oCom, sWarning); }},
      {"ReadFluidsetCapUnitTypes",
       [](Application& a, IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
         // Types the slot holds already are not read again.
         auto& oFluidSet = a.Slot(lFluidNr);
         if (!oFluidSet.GetListCapUnitType().front().empty()) return std::string();
         return a.WriteFB().ReadFluidsetCapUnitTypes(oCom, a.lInstrProp_, &oFluidSet, sWarning);
       }},
      {"ReadFluidsetWithoutLUT",
       [](Application& a, IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
         return a.WriteFB().ReadFluidsetWithoutLUT(oCom, a.lInstrProp_, &a.Slot(lFluidNr), sWarning);
       }},
      {"WriteFluidset", kWrite},
      {kWriteToCalculate, kWrite},
      {"KeepFluidsetWords",
       [](Application& a, IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
         return a.KeepFluidsetWordsAction(oCom, lFluidNr, sWarning);
       }},
      {"RestoreFluidset",
       [](Application& a, IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
         return a.RestoreFluidsetAction(oCom, lFluidNr, sWarning);
       }},
      {"WriteFluidsetBasic",
       [](Application& a, IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
         return NotActivatedAsFailure(
             a.WriteFB().WriteFluidsetBasic(oCom, a.lInstrProp_, &a.Slot(lFluidNr), sWarning), sWarning,
             lFluidNr);
       }},
      {"WriteControllerSpeed",
       [](Application& a, IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
         return a.WriteControllerSpeedAction(oCom, lFluidNr, sWarning);
       }},
      {"ChangeFieldbusAddress",
       [](Application& a, IConversation* oCom, std::int32_t, std::string& sWarning) {
         return a.ChangeFieldbusAddressAction(oCom, sWarning);
       }},
      {"ClearFluidset",
       [](Application& a, IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning) {
         // The slot counts as neither read nor diagnosed whatever the writer did with it. It shows
         // the fluidset removed only once the instrument took the removal.
         auto& oFluidSet = a.Slot(lFluidNr);
         const std::int32_t lFluidSetProp = oFluidSet.lFluidSetProp;
         std::string sText;
         const auto failure = automation::Attempt(
             [&] { sText = a.WriteFB().ClearFluidset(oCom, a.lInstrProp_, &oFluidSet, sWarning); });
         oFluidSet.bDiagnosticBitPresent = false;
         a.reads_.ForgetRead(lFluidNr);
         if (failure) {
           oFluidSet.lFluidSetProp = lFluidSetProp;
           throw *failure;
         }
         sText = NotActivatedAsFailure(sText, sWarning, lFluidNr);
         if (!sText.empty()) oFluidSet.lFluidSetProp = lFluidSetProp;
         return sText;
       }},
  }};
  // The texts of the engine's actions know every action it runs, and it runs every one they name but
  // the record of a failed return.
  static_assert(std::ranges::all_of(
      kActions, [](const Entry& entry) { return FindEngineAction(entry.sName) != nullptr; }));
  static_assert(std::ranges::all_of(kEngineActions, [](const EngineAction& action) {
    return action.touch == Touch::kReturn ||
           std::ranges::any_of(kActions, [&](const Entry& entry) { return entry.sName == action.sName; });
  }));
  for (const Entry& entry : kActions) {
    if (entry.sName == sAction) return entry.run(*this, oCom, lFluidNr, sWarning);
  }
  sWarning = "Unspecified fluidset command.";
  return {};
}

std::string Application::ReadWholeFluidset(IConversation* oCom, std::int32_t lFluidNr, WholeRead read,
                                           std::string& sWarning) {
  std::string sText = (WriteFB().*read)(oCom, lInstrProp_, &Slot(lFluidNr), sWarning);
  const bool bRead = sText.empty() && sWarning.empty();
  std::shared_ptr<KVNDataClassic::FluidSet> oRead;
  if (bRead) automation::Attempt([&] { oRead = WholeCopy(Slot(lFluidNr)); });
  reads_.NoteWholeRead(lFluidNr, bRead, std::move(oRead));
  return sText;
}

// Every slot's basic data, and the diagnostic words of an enabled one. A slot's warning (a disabled
// fluidset) is dropped and the next slot read; an error stops the reading.
std::string Application::ReadAllFluidsetsBasic(IConversation* oCom, std::string& sWarning) {
  const std::int32_t lLastSlot =
      (lInstrProp_ & W::kCurveUnitName) != 0 ? Data::kFluidsetIndexMax : kLastSlotWithoutUnitName;
  std::string sText;
  for (std::int32_t lFluidNr = 0; lFluidNr <= lLastSlot; ++lFluidNr) {
    if (sText.empty() && sWarning.empty()) {
      sText = InstrumentAction_Internal(oCom, lFluidNr, "ReadFluidsetBasic", sWarning, false, false);
      if (sText.empty() && (Slot(lFluidNr).lFluidSetProp & kEnabled) != 0)
        sText = ReadDiagnosticWords(oCom, lFluidNr, sWarning, false);
    }
    sWarning.clear();
    if (progressObserver_) progressObserver_->SlotRead(lFluidNr + 1, lLastSlot + 1);
  }
  if (lApp_ == 2 && lLastSlot == kSourceFluidset && sText.empty())
    sText = ReadSourceCertificate(Required(oCom), sWarning);
  return sText;
}

// The KORVEX variant keeps the certificate number of the source fluidset, which the instrument
// tells while fluidset 8 is active; where fluidset 0 is the active one, fluidset 1 is activated
// before the return to it.
std::string Application::ReadSourceCertificate(IConversation& oCom, std::string& sWarning) {
  std::string sText = automation::CStr(WriteFB().ActivateFluidset(&oCom, kSourceFluidset, sWarning));
  if (sText.empty() && sWarning.empty()) {
    std::string sReadError;
    const automation::Variant vntCertificate = oCom.ReadDataDirect("CalCertNr", sReadError);
    const std::string sCertificate = sReadError.empty() ? automation::CStr(vntCertificate) : std::string();
    Slot(kSourceFluidset).sCalCertNr = KVNMultiFluidWriteFB::TrimEnd(sCertificate);
    sWarning.clear();
  }
  if (sText.empty() && sWarning.empty() && InstrData().lActiveFluidNr == 0)
    sText = automation::CStr(WriteFB().ActivateFluidset(&oCom, 1, sWarning));
  return sText;
}

}  // namespace KVNFluidConfigDLL
