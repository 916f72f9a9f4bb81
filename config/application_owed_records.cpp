// What the program owes an instrument (a lent fluidset, a write of the user's cut short, a
// controller left idling) kept in a file of the user's local application data as well as in memory,
// so that a closed program, a crash or a power cut does not lose it: the next connection to that
// instrument, in this run or a later one, puts it right. The file is written before the work that
// may leave something owed begins and whenever what is owed changes, and removed once nothing is.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "automation/conversions.h"
#include "automation/display_number.h"
#include "automation/prompter.h"
#include "automation/regional_settings.h"
#include "automation/runtime_error.h"
#include "config/application.h"
#include "config/engine_actions.h"
#include "config/engine_numbers.h"
#include "config/owed/confirmed_fluidset.h"
#include "config/owed/controller_record_texts.h"
#include "config/owed/interrupted_write.h"
#include "config/owed/lent_fluidset_texts.h"
#include "config/owed/protected_group_texts.h"
#include "config/owed/write_ahead.h"
#include "config/required_object.h"
#include "fieldbus_io/text_values.h"
#include "framework/mod_main.h"
#include "framework/text_procedure.h"
#include "platform/known_folders.h"
#include "settings/folder.h"
#include "settings/setting.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNBusComTalnetDLL::IConversation;
using KVNDataClassic::Data;

constexpr const char* kApplicationOwedRecordsModule = "Application";
constexpr const char* kOwedFolder = "Owed fluidsets";

template <typename Record>
bool IsOf(const Record& record, const std::string& sSerialNr) {
  return record.sSerialNr == sSerialNr;
}

}  // namespace

OwedFluidsetsFile Application::OwedFile() const {
  std::string sFolder;
  const auto debug = oDebug();
  if (debug && debug->oSetting() && debug->oSetting()->oFolder()) {
    const std::string sText = debug->oSetting()->oFolder()->GetLocalAppData(sFolder);
    if (!sText.empty())
      throw automation::RuntimeError(automation::error::kPathNotFound, kApplicationOwedRecordsModule, sText);
  }
  // Without a product to name its folder, the company's folder holds it.
  if (sFolder.empty()) {
    const platform::KnownFolder folder =
        platform::KnownFolders::Resolve(platform::KnownFolders::kLocalAppData);
    if (folder.status != platform::KnownFolderStatus::kFound)
      throw automation::RuntimeError(
          automation::error::kPathNotFound, kApplicationOwedRecordsModule,
          "The user's local application data folder cannot be found. " + folder.sError);
    sFolder = folder.sPath + "/" + KVNSettings::Folder::kDefaultCompany + "/";
  }
  return OwedFluidsetsFile(sFolder + kOwedFolder);
}

OwedRecords Application::OwedTo(const std::string& sSerialNr) const { return owed_.To(sSerialNr); }

std::vector<std::string> Application::OwedInstruments() const {
  std::vector<std::string> asSerialNrs;
  const auto add = [&](const std::string& sSerialNr) {
    if (!sSerialNr.empty() &&
        std::find(asSerialNrs.begin(), asSerialNrs.end(), sSerialNr) == asSerialNrs.end())
      asSerialNrs.push_back(sSerialNr);
  };
  owed_.ForEachLending([&](const LentFluidset& lent) { add(lent.sSerialNr); });
  owed_.ForEachWrite([&](const InterruptedWrite& write) { add(write.sSerialNr); });
  for (const std::string& sSerialNr : owed_.ControlModesLeft())
    if (!IsHeldNow(sSerialNr)) add(sSerialNr);
  return asSerialNrs;
}

// The controller of the instrument connected and held in its safe state goes back to its mode when
// the connection closes, which asks about it then.
bool Application::IsHeldNow(const std::string& sSerialNr) const {
  return safeStateHold_.bHeld() && !bInstrumentGone_ && sSerialNr == ConnectedSerialNr();
}

// Only the records of the instrument the line holds are written: another copy of the program may
// hold those of any other, and work on them. What only the connection knows goes with the records of
// the instrument connected.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
std::string Application::SaveOwed(std::string sSerialNr) {
  return owed_.Save(sSerialNr, line_, [&](OwedRecords& records) {
    if (sSerialNr != ConnectedSerialNr()) return;
    if (!records.identity) records.identity = KnownConnectedIdentity();
    // A mode left at an earlier connection is the one from before that connection.
    if (!records.lControlMode && safeStateHold_.bControlModeOwed())
      records.lControlMode = InstrData().lControlMode;
  });
}

std::string Application::OpenLine(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning) {
  EndConnection();
  InstrumentLine::Refused refused;
  line_.Open(
      Required(oCom), [this] { return OwedFile(); }, refused);
  sWarning = refused.sHeldElsewhere;
  return refused.sLost;
}

void Application::EndConnection() {
  line_.Close();
  owed_.EndConnection();
}

// The program's own refusal, not a fault: it says why and what the user can do about it. The serial
// number is a copy, as the save's own is: the save may move the record it lies in.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
std::string Application::SaveOwedBeforeWork(std::string sSerialNr) {
  std::string sUnsaved = SaveOwed(sSerialNr);
  if (sUnsaved.empty()) return sUnsaved;
  return sUnsaved +
         " The program did not begin its work on the instrument: were the line to it lost part-way, no "
         "record would tell the next connection which fluidset was left half written or which one to "
         "activate again.\r\nTo go on, " +
         owed_.FolderToFree(sSerialNr, line_) + "; then try again.";
}

void Application::SaveOwedOrLog(std::string sSerialNr) { LogOwedNotSaved(SaveOwed(std::move(sSerialNr))); }

std::string Application::SaveOwedOrLogAsChosen(std::string sSerialNr) {
  std::string sUnsaved = SaveOwed(std::move(sSerialNr));
  if (sUnsaved.empty() || !owed_.WentOnWithout(sUnsaved)) return sUnsaved;
  LogOwedNotSaved(sUnsaved);
  return {};
}

void Application::LogOwedNotSaved(const std::string& sUnsaved) const {
  if (auto debug = oDebug(); debug && !sUnsaved.empty()) debug->LogMsg("Error", sUnsaved);
}

InstrumentIdentity Application::ConnectedIdentity() const {
  InstrumentIdentity identity;
  automation::Attempt([&] {
    identity.sModel = KVNMultiFluidWriteFB::TrimEnd(InstrData().sKVNModel);
    identity.lIdentNr = InstrData().lIdentNr;
  });
  return identity;
}

std::optional<InstrumentIdentity> Application::KnownConnectedIdentity() const {
  InstrumentIdentity identity = ConnectedIdentity();
  if (identity.sModel.empty()) return std::nullopt;
  return identity;
}

template <typename Record>
bool Application::IsOwedToConnected(const Record& record) const {
  if (record.sSerialNr != ConnectedSerialNr()) return false;
  const std::optional<InstrumentIdentity> connected = KnownConnectedIdentity();
  return !record.identity || !connected || record.identity->IsOf(*connected);
}

template bool Application::IsOwedToConnected(const LentFluidset&) const;
template bool Application::IsOwedToConnected(const InterruptedWrite&) const;

std::string Application::OweHeldControlMode(bool bOwed) {
  const std::string sSerialNr = ConnectedSerialNr();
  if (bOwed && !safeStateHold_.bControlModeOwed()) owed_.Load(sSerialNr, ConnectedIdentity(), line_);
  if (!safeStateHold_.OweControlMode(bOwed)) return {};
  return SaveOwed(sSerialNr);
}

// Without the record, a line lost while the controller idles would leave it idle with nothing to
// remind of it: the user, told what to free, chooses; No (the default) leaves the instrument as it is.
bool Application::OweHeldControlModeOrAsk(std::string& sDeclined) {
  sDeclined.clear();
  const std::string sUnsaved = OweHeldControlMode(true);
  if (sUnsaved.empty()) return true;
  const std::string sToDo = owed_.FolderToFree(ConnectedSerialNr(), line_);
  const automation::PromptAnswer answer = automation::MsgBox(
      NoRecordOfTheSafeStateQuestion(sUnsaved, sToDo, InstrData().lControlMode),
      automation::msgbox::kYesNo | automation::msgbox::kExclamation | automation::msgbox::kDefaultButton2,
      kConnectionTitle);
  if (answer == automation::PromptAnswer::Yes) {
    LogOwedNotSaved(sUnsaved + " The user chose to go on without it.");
    owed_.GoOnWithout(sUnsaved);
    return true;
  }
  // Nothing was recorded: there is nothing to write back.
  safeStateHold_.OweControlMode(false);
  sDeclined = NoRecordNoSafeStateWarning(sToDo);
  return false;
}

// A read of the active fluidset, or of one lent to a calculation, whose lending owes its activation
// already, and an activation of the active fluidset leave nothing to record; so does an action that
// only activates where no active fluidset is known to activate again, and an instrument given up
// before. A write is recorded with what it is to write. A write or an activation whose record
// cannot be written is refused, as a lending is; a read, which the program cannot do without
// (the connection reads every fluidset), goes ahead with the failure in the log.
std::string Application::BeginOwed(std::int32_t lFluidNr, const char* sAction, std::string& sRefused,
                                   std::shared_ptr<KVNDataClassic::FluidSet> oHeldBefore) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationOwedRecordsModule, "BeginOwed");
  sRefused.clear();
  owed_.EndRunning();
  const std::string sSerialNr = ConnectedSerialNr();
  std::int32_t lActiveFluidNr = lFluidNr;
  automation::Attempt([&] { lActiveFluidNr = InstrData().lActiveFluidNr; });
  const bool bOnTheActive = lFluidNr == lActiveFluidNr;
  // A read before a write of the user's is kept also on the active fluidset: should the program end
  // while it runs, the next start tells that nothing of that write was written.
  const bool bWriteAhead = std::string_view(sAction) == kReadHeldBefore && !reads_.sWriteAhead().empty();
  const bool bNothingOwed =
      (IsFluidsetRead(sAction) && !bWriteAhead && (bOnTheActive || FindLent(lFluidNr))) ||
      (IsActivation(sAction) && bOnTheActive) ||
      (!IsFluidsetWrite(sAction) && !Data::IsFluidsetIndex(lActiveFluidNr)) ||
      // The action refuses a fluid number outside the instrument's fluidsets before any transfer.
      !Data::IsFluidsetIndex(lFluidNr);
  if (bInstrumentGone_ || bNothingOwed) return {};
  InterruptedWrite write{sSerialNr,
                         sAction,
                         lFluidNr,
                         lActiveFluidNr,
                         nullptr,
                         std::move(oHeldBefore),
                         KnownConnectedIdentity()};
  // The editor reads its source as it opens, before anything of the edit is written.
  if (std::string_view(sAction) == "ReadFluidset" && lFluidNr == kPrimaryFluidNr)
    write.lEditedFluidNr = reads_.lEditorOpensOn();
  // The read of what the fluidset holds comes before the user's write into it, whose values the slot
  // holds already.
  if (bWriteAhead) {
    write.sWriteAhead = reads_.sWriteAhead();
    std::string sText;
    framework::Step(
        sText, [&] { write.oWriteAhead = WholeCopy(Slot(lFluidNr)); },
        [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
    if (!sText.empty()) return sText;
  }
  if (IsFluidsetWrite(sAction) && Data::IsFluidsetIndex(lFluidNr)) {
    std::string sText;
    framework::Step(
        sText, [&] { write.oWritten = WholeCopy(Slot(lFluidNr)); },
        [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
    if (!sText.empty()) return sText;
  }
  const OwedLedger::Key running = owed_.BeginRunning(std::move(write));
  if (!IsFluidsetWrite(sAction) && !IsActivation(sAction)) {
    SaveOwedOrLog(sSerialNr);
    return {};
  }
  sRefused = SaveOwedBeforeWork(sSerialNr);
  if (!sRefused.empty()) {
    owed_.RemoveWrite(running);
    owed_.EndRunning();
  }
  return {};
}

void Application::EndOwed(bool bKeep, std::string& sWarning) {
  const std::optional<OwedLedger::Key> running = owed_.Running();
  if (!running) return;
  owed_.EndRunning();
  const std::optional<InterruptedWrite> owed = owed_.Write(*running);
  if (!owed) return;
  // A read of the active fluidset given up on owes nothing: the instrument measures with that
  // fluidset still, and the user, told of the loss, knows the write after it did not run.
  const bool bReadOfTheActive = IsFluidsetRead(owed->sAction) && owed->lFluidNr == owed->lActiveFluidNr;
  if (bKeep && !bReadOfTheActive) return;
  // What the action's steps may have left open is noted in its record.
  const InitResetNotes leftByTheAction = owed->initReset;
  owed_.RemoveWrite(*running);
  // The fluidset last left active is the one the instrument may measure with: it replaces any left
  // before.
  const std::int32_t lLeft = activeReturn_.lLeftActive().value_or(owed->lFluidNr);
  if (activeReturn_.bFailed() && lLeft != owed->lActiveFluidNr) {
    owed_.RemoveWrites([&](const InterruptedWrite& write) {
      return IsOf(write, owed->sSerialNr) && write.sAction == kReturnToActiveFluidset &&
             write.lActiveFluidNr == owed->lActiveFluidNr;
    });
    InterruptedWrite left{owed->sSerialNr, kReturnToActiveFluidset, lLeft, owed->lActiveFluidNr, nullptr,
                          nullptr,         owed->identity};
    left.initReset = leftByTheAction;
    owed_.AddWrite(left);
    if (const auto sLeft = InterruptedWriteWarning(left.sAction, left.lFluidNr, left.lActiveFluidNr,
                                                   !left.sSerialNr.empty()))
      sWarning = framework::JoinWithNewLine(sWarning, *sLeft);
  }
  SaveOwedOrLog(owed->sSerialNr);
}

// The record stays only when the instrument was given up while the action ran on it: it may hold
// the write in part, or measure with the fluidset activated or read.
std::string Application::OwedWhileRunning(IConversation* oCom, std::optional<std::int32_t> lFluidNr,
                                          const char* sAction, std::string& sWarning) {
  std::int32_t lOwedFluidNr = -1;
  automation::Attempt([&] { lOwedFluidNr = lFluidNr ? *lFluidNr : InstrData().lActiveFluidNr; });
  return AsOneStory(sAction, lOwedFluidNr, sWarning, [&] {
    std::string sText = BeginOwed(lOwedFluidNr, sAction, sWarning);
    if (!sText.empty() || !sWarning.empty()) return sText;
    action_.NoteBegun(false);
    sText = Action(sAction, oCom, lFluidNr, sAction, sWarning, !IsActivation(sAction));
    EndOwed(bInstrumentGone_ && action_.bBegun(), sWarning);
    return sText;
  });
}

// The write run again with what it was to write, which its fluidset's slot takes first. Over a change
// by other means, a write of some values only would leave the others as the change left them: the
// fluidset goes back first as it held before, written as that read gave it (no raw words kept of it),
// so that the write leaves what the user confirmed. Once written, it settles what the records older
// than its own owe of that fluidset, as the user's write would.
std::string Application::FinishInterruptedWrite(IConversation* oCom, const InterruptedWrite& write,
                                                bool bOverAChange) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationOwedRecordsModule,
                                           "FinishInterruptedWrite");
  if (!write.oWritten)
    return "the record of it, left by an earlier version of the program, does not hold what was to be "
           "written.";
  std::string sText;
  std::string sWarning;
  const auto writeFrom = [&](const KVNDataClassic::FluidSet& oFluidSet, const char* sMember,
                             const char* sAction) {
    framework::Step(
        sText, [&] { Required(oData_.get()).aoFluidSets(write.lFluidNr, WholeCopy(oFluidSet)); },
        [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
    if (sText.empty()) sText = Action(sMember, oCom, write.lFluidNr, sAction, sWarning, true);
  };
  if (bOverAChange && WritesSomeValuesOnly(write) && write.oHeldBefore) {
    keptWords_.Clear();
    writeFrom(*write.oHeldBefore, "RestoreInstrumentFluidset", "RestoreFluidset");
    if (sText.empty()) sText = std::exchange(sWarning, {});
  }
  if (sText.empty()) writeFrom(*write.oWritten, write.sAction.c_str(), write.sAction.c_str());
  reads_.ForgetRead(write.lFluidNr);
  if (sText.empty()) {
    SettleByWrite(write.sAction, write.lFluidNr, sWarning.empty(), owed_.FindWrite(write));
  }
  return framework::JoinWithNewLine(sText, sWarning);
}

// The write is compared before anything is activated: where the user leaves it for the next
// connection, the activation owed waits with it. Otherwise the fluidset active before is activated
// first, so that the write finished, and the read of what it left, return to it.
std::string Application::SettleInterruptedWrites(IConversation* oCom, std::string& sReport) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationOwedRecordsModule,
                                           "SettleInterruptedWrites");
  const std::string sSerialNr = ConnectedSerialNr();
  std::string sText;
  if (sSerialNr.empty()) return sText;
  // A write settled but for the activation of the fluidset active before it owes that activation
  // alone, where the instrument does not measure with that fluidset now; else nothing.
  const auto keepOnlyAnActivationOwed = [&](OwedLedger::Key write, const InterruptedWrite& settled) {
    if (!owed_.Write(write)) return;
    std::int32_t lActiveNow = -1;
    automation::Attempt([&] { lActiveNow = InstrData().lActiveFluidNr; });
    if (lActiveNow == settled.lActiveFluidNr || !OweOnlyTheActivation(write, lActiveNow))
      owed_.RemoveWrite(write);
  };
  // Settling one record changes the list (an activation confirmed settles what a failed return left
  // owed): each is taken from a copy and dropped from the list by its key, which no save changes.
  for (const InterruptedWrite& settled : OwedTo(sSerialNr).writes) {
    if (!IsOwedToConnected(settled)) continue;
    const std::optional<OwedLedger::Key> key = owed_.FindWrite(settled);
    // A read or an activation held nothing of the user's: only its activation was owed.
    std::string sFailed;
    std::vector<ChangedValue> asListed;
    const OwedWriteChoice choice = IsFluidsetWrite(settled.sAction)
                                       ? CompareBeforeFinishing(oCom, settled, sReport, sFailed, asListed)
                                       : OwedWriteChoice::kFinish;
    const bool bOverAChange = choice == OwedWriteChoice::kFinishOverAChange;
    const bool bKept = choice == OwedWriteChoice::kKeepWhatItHolds || choice == OwedWriteChoice::kDecideLater;
    if (bKept && sText.empty()) sText = sFailed;
    // The user chose to keep what the fluidset holds: nothing was written into it, and the write is
    // forgotten with its return to the fluidset active before it.
    if (choice == OwedWriteChoice::kKeepWhatItHolds) continue;
    if (choice == OwedWriteChoice::kDecideLater) continue;
    InterruptedWriteOutcome outcome;
    automation::Attempt(
        [&] { outcome.bFoundMeasuringWithAnother = InstrData().lActiveFluidNr != settled.lActiveFluidNr; });
    std::string sWarning;
    outcome.sNotActivated =
        framework::JoinWithNewLine(Activate(oCom, settled.lActiveFluidNr, sWarning, false), sWarning);
    if (choice == OwedWriteChoice::kNotCompared) {
      outcome.sNotFinished =
          "what it holds could not be read to compare it with what it held before: " + sFailed;
    }
    if (IsFluidsetWrite(settled.sAction)) {
      if (choice == OwedWriteChoice::kFinish || bOverAChange)
        outcome.sNotFinished = FinishInterruptedWrite(oCom, settled, bOverAChange);
      sWarning.clear();
      // Over a change, read whole, to tell each value listed as it holds it now.
      const char* sRead = bOverAChange ? "ReadFluidsetWhateverState" : "ReadFluidsetBasic";
      outcome.sNotRead = Action(sRead, oCom, settled.lFluidNr, sRead, sWarning, true);
      // A fluidset that is not enabled is empty, whatever its values; the read says so in its warning.
      if (outcome.sNotRead.empty()) {
        framework::Step(
            outcome.sNotRead,
            [&] {
              const auto& oFluidSet = Slot(settled.lFluidNr);
              if ((oFluidSet.lFluidSetProp & kEnabled) == 0) return;
              outcome.sHeldFluid = KVNMultiFluidWriteFB::TrimEnd(oFluidSet.sFluid);
              outcome.sHeldCapacity = CapacityWithUnit(oFluidSet);
              // A removal leaves no values to tell.
              if (bOverAChange && outcome.sNotFinished.empty() && !IsRemoval(settled.sAction)) {
                outcome.confirmedAgain.emplace();
                CheckConfirmedHeld(oFluidSet, settled, asListed, outcome.confirmedAgain->asBack,
                                   outcome.confirmedAgain->asStillOther);
              }
            },
            [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
      }
    }
    // A write that cannot be finished from its record is not tried again, nor one the instrument
    // refused while it answered: it would refuse it at every connection. Only one cut short again
    // is tried again.
    const bool bFinishable = settled.oWritten != nullptr && bInstrumentGone_;
    outcome.bStillOwed = !outcome.sNotActivated.empty() || !outcome.sNotRead.empty() ||
                         (!outcome.sNotFinished.empty() && bFinishable) ||
                         choice == OwedWriteChoice::kNotCompared;
    sReport = framework::JoinWithNewLine(
        sReport, InterruptedWriteReport(settled.sAction, settled.lFluidNr, settled.lActiveFluidNr, outcome,
                                        WriteAheadOf(settled)));
    if (!outcome.bStillOwed) {
      if (key) owed_.RemoveWrite(*key);
      continue;
    }
    // A write finished and read, whose fluidset active before was not activated again, owes that
    // activation alone: the next connection does not write it again over what the user may write
    // meanwhile.
    if (key && IsFluidsetWrite(settled.sAction) && outcome.sNotFinished.empty() && outcome.sNotRead.empty())
      keepOnlyAnActivationOwed(*key, settled);
    if (sText.empty())
      sText = !outcome.sNotActivated.empty()
                  ? outcome.sNotActivated
                  : (!outcome.sNotFinished.empty() ? outcome.sNotFinished : outcome.sNotRead);
  }
  return sText;
}

}  // namespace KVNFluidConfigDLL
