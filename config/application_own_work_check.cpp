// What the program's own work wrote into a fluidset (each lending's prepared fluidset, each write of
// the user's), noted before each write, and compared at the next connection, word by word, with what
// the fluidset holds before anything owed is written into it: a fluidset changed by other means
// between the runs is not overwritten with what a record holds unless the user says so.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "automation/prompter.h"
#include "automation/text.h"
#include "config/application.h"
#include "config/engine_actions.h"
#include "config/owed/changed_fluidset_answers.h"
#include "config/owed/changed_value_texts.h"
#include "config/owed/confirmed_fluidset.h"
#include "config/owed/interrupted_write.h"
#include "config/owed/own_work_compare.h"
#include "config/owed/write_ahead.h"
#include "config/required_object.h"
#include "datamodel/fluid_set_comparison.h"
#include "fieldbus_io/cap_unit_type_transfer.h"
#include "fieldbus_io/fluid_property_transfer.h"
#include "framework/mod_main.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr const char* kApplicationOwnWorkCheckModule = "Application";
constexpr const char* kChangedFluidsetTitle = "Fluidset changed";

// The fluidset (a whole copy) noted in the lending's record with its marks, unless it is there
// already; whether it was noted.
bool Note(LentFluidset& lent, const std::shared_ptr<KVNDataClassic::FluidSet>& oCopy) {
  const KVNDataClassic::FluidSet& oFluidSet = *oCopy;
  const FluidsetMarks marks = FluidsetMarks::Of(oFluidSet);
  const bool bMarksNoted = std::find(lent.written.begin(), lent.written.end(), marks) != lent.written.end();
  const bool bNoted =
      std::any_of(lent.writtenFluidsets.begin(), lent.writtenFluidsets.end(), [&](const auto& oWritten) {
        return KVNDataClassic::DifferingFluidSetValues(*oWritten, oFluidSet).empty();
      });
  if (!bMarksNoted) lent.written.push_back(marks);
  if (!bNoted) lent.writtenFluidsets.push_back(oCopy);
  return !bMarksNoted || !bNoted;
}

// What the program read back after its write, noted in the write's record.
bool Note(InterruptedWrite& write, const std::shared_ptr<KVNDataClassic::FluidSet>& oRead) {
  write.readBack.push_back(oRead);
  return true;
}

}  // namespace

// Noted as the instrument keeps it once written: the conditions of a capacity unit type whose
// density the instrument calculates itself the write leaves as the kept fluidset holds them.
std::string Application::NoteLentMarks(std::int32_t lFluidNr) {
  const auto lent = FindLent(lFluidNr);
  if (!lent) return {};
  const auto oNoted = WholeCopy(Slot(lFluidNr));
  bool bNoted = false;
  std::string sSerialNr;
  owed_.ChangeLending(*lent, [&](LentFluidset& lending) {
    if (lending.oKept) KVNMultiFluidWriteFB::TakeTheConditionsLeft(*lending.oKept, lInstrProp_, *oNoted);
    bNoted = Note(lending, oNoted);
    sSerialNr = lending.sSerialNr;
  });
  if (!bNoted) return {};
  return SaveOwedBeforeWork(sSerialNr);
}

// Every record of the connected instrument's fluidset n that a write may leave half written notes
// that the program's own write switched the instrument's own conversion on, and is saved before the
// switch goes out: a line lost after it leaves what that conversion worked out as the work's own.
// Where the note cannot be saved, the next start cannot tell and asks: the write goes ahead.
void Application::NoteConversionSwitchedOn(std::int32_t lFluidNr) {
  NoteInRecordsOf(lFluidNr, [](auto& record) {
    if (record.bConversionSwitchedOn) return false;
    record.bConversionSwitchedOn = true;
    return true;
  });
}

// What the program read of the connected instrument's fluidset n after its own write switched the
// instrument's own conversion on is its own work from then on: each record noting the switch keeps
// the read instead of the note, so that a value changed by other means since is no longer taken for
// that conversion's work. A later switch of the program's is noted again. Where the save fails, the
// file keeps the note as before.
void Application::NoteConversionReadBack(std::int32_t lFluidNr, const KVNDataClassic::FluidSet& oRead) {
  const auto oCopy = WholeCopy(oRead);
  NoteInRecordsOf(lFluidNr, [&](auto& record) {
    if (!record.bConversionSwitchedOn) return false;
    Note(record, oCopy);
    record.bConversionSwitchedOn = false;
    return true;
  });
}

// note on each record of the connected instrument's fluidset n that a write may leave half written;
// the records are saved where it noted anything.
void Application::NoteInRecordsOf(std::int32_t lFluidNr, const auto& note) {
  bool bNoted = false;
  const auto noteIn = [&](auto& record) {
    if (record.lFluidNr == lFluidNr && IsOwedToConnected(record) && note(record)) bNoted = true;
  };
  owed_.ChangeEachLending(noteIn);
  owed_.ChangeEachWrite([&](InterruptedWrite& write) {
    if (IsFluidsetWrite(write.sAction)) noteIn(write);
  });
  if (bNoted) SaveOwedOrLog(ConnectedSerialNr());
}

// What a write of the user's can have left in its fluidset, as the table of the engine's actions
// says what it writes: a removal the fluidset as it was, disabled; a write of some values what the
// fluidset held before with those values; a whole write the fluidset written, the conditions of a
// capacity unit type whose density the instrument calculates as the fluidset held them.
std::shared_ptr<const KVNDataClassic::FluidSet> Application::LeftByTheWrite(
    const InterruptedWrite& write) const {
  if (IsRemoval(write.sAction) || WritesSomeValuesOnly(write) || !write.oHeldBefore)
    return ConfirmedFluidset(write);
  auto oLeft = WholeCopy(*write.oWritten);
  KVNMultiFluidWriteFB::TakeTheConditionsLeft(*write.oHeldBefore, lInstrProp_, *oLeft);
  return oLeft;
}

// Whatever record of this instrument found or wrote in the fluidset, the program did: a write of the
// user's cut short while a lending was owed is as much its own as the lending, and the other way
// round.
OwnWork Application::OwnWorkIn(const std::string& sSerialNr, std::int32_t lFluidNr,
                               std::vector<FluidsetMarks>& markings) const {
  OwnWork work;
  if (const auto& oUnitComp = components_.UnitComp()) {
    work.flowUnit = [oUnitComp](const std::string& sUnit) { return FlowUnitIn(*oUnitComp, sUnit); };
  }
  const OwedRecords owed = OwedTo(sSerialNr);
  for (const LentFluidset& lent : owed.lent) {
    if (lent.lFluidNr != lFluidNr) continue;
    if (lent.oKept) work.before.push_back(lent.oKept);
    work.bConversionSwitchedOn = work.bConversionSwitchedOn || lent.bConversionSwitchedOn;
    work.written.insert(work.written.end(), lent.writtenFluidsets.begin(), lent.writtenFluidsets.end());
    markings.insert(markings.end(), lent.written.begin(), lent.written.end());
  }
  for (const InterruptedWrite& write : owed.writes) {
    if (write.lFluidNr != lFluidNr || !IsFluidsetWrite(write.sAction)) continue;
    work.bConversionSwitchedOn = work.bConversionSwitchedOn || write.bConversionSwitchedOn;
    for (const auto& oRead : write.readBack) {
      work.written.push_back(oRead);
      markings.push_back(FluidsetMarks::Of(*oRead));
    }
    if (write.oHeldBefore) {
      work.before.push_back(write.oHeldBefore);
      markings.push_back(FluidsetMarks::Of(*write.oHeldBefore));
    }
    if (!write.oWritten) continue;
    work.written.push_back(LeftByTheWrite(write));
    markings.push_back(FluidsetMarks::Of(*write.oWritten));
  }
  return work;
}

// The fluidset is made the active one to be read, as what is owed makes it anyway; the caller
// activates the one the instrument is to measure with afterwards. It is read into a copy of oBase,
// so that only what the read brings can differ, with the marks read by name.
Application::HeldCheck Application::CheckHeld(KVNBusComTalnetDLL::IConversation* oCom,
                                              const std::string& sSerialNr, std::int32_t lFluidNr,
                                              const KVNDataClassic::FluidSet& oBase, const YesWrites& yes) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationOwnWorkCheckModule, "CheckHeld");
  HeldCheck check;
  framework::Step(
      check.sError,
      [&] {
        auto& oConversation = Required(oCom);
        std::string sWarning;
        check.sError = ActivateForWriting(oConversation, lFluidNr, sWarning);
        if (check.sError.empty()) check.sError = sWarning;
        FluidsetMarks held;
        if (check.sError.empty()) check.sError = held.Read(oConversation);
        if (!check.sError.empty()) return;
        const auto oHeld = WholeCopy(oBase);
        check.sError = WriteFB().ReadFluidsetWhateverState(oCom, lInstrProp_, oHeld.get(), sWarning);
        if (check.sError.empty()) check.sError = sWarning;
        std::vector<std::optional<RawWord>> heldWords;
        if (check.sError.empty()) check.sError = yes.words.ReadHeld(oConversation, heldWords);
        if (!check.sError.empty()) return;
        oHeld->sFluid = held.sFluid;
        oHeld->lFormulaType = held.lFormulaType;
        oHeld->sCalDate = held.sCalDate;
        std::vector<FluidsetMarks> markings;
        const OwnWork work = OwnWorkIn(sSerialNr, lFluidNr, markings);
        std::vector<ChangedValue> changed =
            ChangedValues({*oHeld, heldWords}, yes, {work, FluidsetMarks::Of(oBase), markings});
        if (AnyByOtherMeans(changed)) check.changed = std::move(changed);
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return check;
}

std::string Application::ReadHeldBefore(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                        const char* sAction,
                                        std::shared_ptr<KVNDataClassic::FluidSet>& oHeldBefore,
                                        std::string& sWarning) {
  if (!IsFluidsetWrite(sAction) || !KVNDataClassic::Data::IsFluidsetIndex(lFluidNr) || bInstrumentGone_)
    return {};
  if (const auto& oRead = reads_.LastRead(lFluidNr)) {
    oHeldBefore = oRead;
    return {};
  }
  // An instrument without serial number gets no record to keep it in.
  const std::string sSerialNr = ConnectedSerialNr();
  if (sSerialNr.empty()) return {};
  // A write whose record cannot be written is the program's own refusal, told as a warning.
  sWarning = SaveOwedBeforeWork(sSerialNr);
  if (!sWarning.empty()) return {};
  reads_.BeginReadAhead(sAction);
  if (stepObserver_) stepObserver_->StepBegun(ReadAheadStatus(sAction, lFluidNr));
  std::string sText = OwedWhileRunning(oCom, lFluidNr, kReadHeldBefore, sWarning);
  reads_.EndReadAhead();
  if (stepObserver_) stepObserver_->OwnStepBegun();
  if (bInstrumentGone_) return sText;
  if (sText.empty() && sWarning.empty()) {
    oHeldBefore = reads_.TakeHeldBefore();
  } else if (auto debug = oDebug()) {
    debug->LogMsg("Warning", "What fluidset " + std::to_string(lFluidNr + 1) +
                                 " holds could not be read before it is written: " +
                                 framework::JoinWithNewLine(sText, sWarning));
  }
  sWarning.clear();
  return {};
}

// A record without what the fluidset held before (one of an earlier version) is compared with what
// the write was to write alone. Each value is told beside the one the user confirmed for the write.
Application::OwedWriteChoice Application::CompareBeforeFinishing(KVNBusComTalnetDLL::IConversation* oCom,
                                                                 const InterruptedWrite& write,
                                                                 std::string& sReport, std::string& sFailed,
                                                                 std::vector<ChangedValue>& asListed) {
  if (!write.oWritten) return OwedWriteChoice::kFinish;
  const KVNDataClassic::FluidSet& oBase = write.oHeldBefore ? *write.oHeldBefore : *write.oWritten;
  const std::optional<OwedLedger::Key> own = owed_.FindWrite(write);
  const KeptFluidsetWords noWords;
  const HeldCheck check = CheckHeld(
      oCom, write.sSerialNr, write.lFluidNr, oBase,
      {ConfirmedFluidset(write), noWords, ValuesWrittenOverAChange(write), WritesCalculationWords(write)});
  // A choice to decide later stands until the fluidset is compared again.
  if (!check.sError.empty()) {
    sFailed = check.sError;
    return OwedWriteChoice::kNotCompared;
  }
  const auto leaveForLater = [&](bool bLeft) {
    if (own) owed_.ChangeWrite(*own, [&](InterruptedWrite& held) { held.bLeftForTheNextConnection = bLeft; });
  };
  if (check.changed.empty()) {
    leaveForLater(false);
    return OwedWriteChoice::kFinish;
  }
  const ChangedFluidset changed{write.lFluidNr, write.lActiveFluidNr, InstrData().lActiveFluidNr,
                                write.bMadeByEarlierVersion};
  const automation::PromptAnswer answer =
      AskAboutChange(InterruptedWriteChangedQuestion(write.sAction, changed, check.changed));
  const bool bForget = answer == automation::PromptAnswer::No;
  leaveForLater(answer == automation::PromptAnswer::Cancel);
  if (answer == automation::PromptAnswer::Yes) {
    for (const ChangedValue& value : check.changed)
      if (!value.sName.empty()) asListed.push_back(value);
    return OwedWriteChoice::kFinishOverAChange;
  }
  // The read for the compare left the fluidset asked about active: the one measured with before it
  // is activated again, as the question said.
  const std::int32_t lMeasuresWith = MeasuresWithAfter(answer, changed);
  std::string sWarning;
  const std::string sNotActivated =
      bForget ? framework::JoinWithNewLine(Activate(oCom, lMeasuresWith, sWarning, false), sWarning)
              : ActivateFluidsetAgain(oCom, lMeasuresWith);
  sReport = framework::JoinWithNewLine(
      sReport, InterruptedWriteChangedReport(write.sAction, write.lFluidNr, bForget, write.lActiveFluidNr,
                                             lMeasuresWith, sNotActivated));
  if (bForget) ForgetWrite(write, lMeasuresWith, sNotActivated.empty());
  sFailed = sNotActivated;
  return bForget ? OwedWriteChoice::kKeepWhatItHolds : OwedWriteChoice::kDecideLater;
}

// A whole write of the user's writes the property-method letters into the calculation words of an
// instrument that has them.
bool Application::WritesCalculationWords(const InterruptedWrite& write) const {
  return UsersWriteOf(write.sAction) == UsersWrite::kWhole &&
         KVNMultiFluidWriteFB::FluidPropertyTransfer::HasPropertyCalcIndex(lInstrProp_);
}

// Compared with what the user confirmed as the instrument keeps what was written.
void Application::CheckConfirmedHeld(const KVNDataClassic::FluidSet& held, const InterruptedWrite& write,
                                     const std::vector<ChangedValue>& asListed,
                                     std::vector<std::string>& asBack,
                                     std::vector<std::string>& asStillOther) const {
  const auto oConfirmed = ConfirmedFluidset(write);
  const bool bCalculationWords = WritesCalculationWords(write);
  const std::vector<std::string> asOther = ValuesOtherThanWritten(held, oConfirmed, bCalculationWords);
  KVNDataClassic::FluidSet oLettersWritten;
  oLettersWritten.sInfo = LettersAsWritten(held, *oConfirmed);
  for (const ChangedValue& listed : asListed) {
    if (std::find(asOther.begin(), asOther.end(), listed.sName) == asOther.end()) {
      asBack.push_back(listed.sParameters);
    } else {
      const bool bLetters = bCalculationWords && listed.sName == "sInfo";
      asStillOther.push_back(ChangedValueText(held, bLetters ? oLettersWritten : *oConfirmed, listed.sName));
    }
  }
}

// Forgotten, the write owes nothing, its return to the fluidset active before it neither. Where the
// fluidset measured with before the compare's read could not be activated again, that read left the
// written one active: the activation of lMeasuresWith is owed instead.
void Application::ForgetWrite(const InterruptedWrite& write, std::int32_t lMeasuresWith, bool bActivated) {
  const auto own = owed_.FindWrite(write);
  if (!own) return;
  if (bActivated || lMeasuresWith == write.lFluidNr) {
    owed_.RemoveWrite(*own);
    return;
  }
  owed_.ChangeWrite(*own, [&](InterruptedWrite& held) {
    held = {write.sSerialNr, kReturnToActiveFluidset, write.lFluidNr, lMeasuresWith, nullptr,
            nullptr,         write.identity};
  });
}

automation::PromptAnswer Application::AskAboutChange(const std::string& sQuestion) {
  return automation::MsgBox(
      sQuestion,
      automation::msgbox::kYesNoCancel | automation::msgbox::kQuestion | automation::msgbox::kDefaultButton3,
      kChangedFluidsetTitle);
}

}  // namespace KVNFluidConfigDLL
