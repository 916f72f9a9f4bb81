// Fluidsets of the instrument lent to a calculation in it that were not given back at once: what
// the instrument held before the first lending stays kept, by serial number, until the fluidset is
// given back whole with the fluidset to activate again active. The user's own writes settle what
// they wrote, and his activation is the one the give-back activates again (see
// application_users_own_actions.cpp). The next lending of such a fluidset starts
// from what is kept, not from what a half-done give-back left, and the next connection to the
// instrument gives it back. The control mode of an instrument the user gave up while the engine
// held it in its safe state is kept the same way, so that the program can say that it, not the
// user, left the controller disabled.
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/conversions.h"
#include "config/application.h"
#include "config/engine_numbers.h"
#include "config/owed/controller_record_texts.h"
#include "config/owed/interrupted_write.h"
#include "config/owed/lent_fluidset_texts.h"
#include "config/required_object.h"
#include "datamodel/fluid_set_copy.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/text_values.h"
#include "framework/mod_main.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNBusComTalnetDLL::IConversation;
using KVNDataClassic::Data;
using KVNDataClassic::FluidSet;

constexpr const char* kApplicationLentFluidsetsModule = "Application";

// Whether work of the program's own that was cut short may have left its own words in fluidset
// lFluidNr: a lending not given back, or a write or removal not finished.
bool HoldsOwedWork(const OwedRecords& owed, std::int32_t lFluidNr) {
  return std::any_of(
             owed.lent.begin(), owed.lent.end(),
             [&](const LentFluidset& lent) { return lent.lFluidNr == lFluidNr && !lent.bGivenBack; }) ||
         std::any_of(owed.writes.begin(), owed.writes.end(), [&](const InterruptedWrite& write) {
           return write.lFluidNr == lFluidNr && IsFluidsetWrite(write.sAction);
         });
}

// The fluidset the instrument measured with before the work that was cut short.
std::int32_t ActiveBeforeTheWork(const OwedRecords& owed) {
  return owed.lent.empty() ? owed.writes.front().lActiveFluidNr : owed.lent.front().lActiveFluidNr;
}

}  // namespace

// A fluidset without capacity unit types (one read only in part) has none to copy, which the copy
// says in its warning: it is whole all the same.
std::shared_ptr<FluidSet> Application::WholeCopy(const FluidSet& oFluidSet) {
  auto oCopy = std::make_shared<FluidSet>();
  std::string sWarning;
  KVNDataClassic::CopyWholeFluidSet(oFluidSet, *oCopy, sWarning);
  const bool bNoUnitTypes = oFluidSet.GetListCapUnitType().front().empty();
  if (!sWarning.empty() && !bNoUnitTypes)
    throw automation::RuntimeError(automation::error::kInvalidProcedureCall, sWarning);
  return oCopy;
}

std::string Application::ConnectedSerialNr() const {
  std::string sSerialNr;
  automation::Attempt([&] { sSerialNr = KVNMultiFluidWriteFB::TrimEnd(InstrData().sSerialNr); });
  return sSerialNr;
}

std::optional<OwedLedger::Key> Application::FindLent(std::int32_t lFluidNr) const {
  return owed_.FindLending(
      [&](const LentFluidset& lent) { return lent.lFluidNr == lFluidNr && IsOwedToConnected(lent); });
}

// The lending is owed from before anything of it begins: a new one is recorded as owing the
// activation of the fluidset active before; one kept before owes its give-back again. Nothing is
// lent that its file cannot keep for the next start: where the record cannot be written the
// lending is refused (sRefused) and nothing new is owed.
std::string Application::RecordLending(std::int32_t lFluidNr, std::string& sRefused) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationLentFluidsetsModule, "RecordLending");
  sRefused.clear();
  // A fluid number outside the instrument's fluidsets is refused by the keep's read.
  if (!Data::IsFluidsetIndex(lFluidNr)) return {};
  if (const auto lent = FindLent(lFluidNr)) {
    LentFluidset before;
    owed_.ChangeLending(*lent, [&](LentFluidset& lending) {
      before = lending;
      lending.bReactivated = false;
      if (lending.oKept) lending.bGivenBack = false;
    });
    if (!before.oKept) return {};
    sRefused = SaveOwedBeforeWork(before.sSerialNr);
    if (!sRefused.empty()) {
      owed_.ChangeLending(*lent, [&](LentFluidset& lending) {
        lending.bReactivated = before.bReactivated;
        lending.bGivenBack = before.bGivenBack;
      });
    }
    return {};
  }
  std::string sText;
  LentFluidset lending;
  framework::Step(
      sText,
      [&] {
        lending.sSerialNr = ConnectedSerialNr();
        lending.identity = KnownConnectedIdentity();
        lending.lFluidNr = lFluidNr;
        lending.lActiveFluidNr = InstrData().lActiveFluidNr;
        lending.bGivenBack = true;
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  if (!sText.empty()) return sText;
  const OwedLedger::Key key = owed_.AddLending(lending);
  sRefused = SaveOwedBeforeWork(lending.sSerialNr);
  if (!sRefused.empty()) owed_.RemoveLending(key);
  return {};
}

// A fluidset not yet kept is read in full first unless it was since the connect (a disabled one
// whatever its state, for the instrument keeps its values too), and its raw words are read while it
// is active. These steps activate the fluidset: should they fail, the fluidset active before is
// owed still, and only that: a lending whose keep failed keeps the fluidset afresh before it is lent
// again. Where the record of what was kept cannot be written, nothing is lent (sRefused).
std::string Application::KeepBeforeLending(IConversation* oCom, std::int32_t lFluidNr, std::string& sWarning,
                                           std::string& sRefused) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationLentFluidsetsModule,
                                           "KeepBeforeLending");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  sRefused.clear();
  // A fluid number outside the instrument's fluidsets was never read; the read refuses it.
  if (!Data::IsFluidsetIndex(lFluidNr)) return ReadFluidset(oCom, lFluidNr, sWarning);
  if (const auto lent = FindLent(lFluidNr); lent && owed_.Lending(*lent)->oKept) return {};
  std::string sText;
  if (!reads_.bRead(lFluidNr)) {
    sText = ReadFluidset(oCom, lFluidNr, sWarning);
    if (sText.empty() && !IsFluidsetEnabled(Slot(lFluidNr))) {
      sWarning.clear();
      framework::Step(
          sText,
          [&] { sText = WriteFB().ReadFluidsetWhateverState(oCom, lInstrProp_, &Slot(lFluidNr), sWarning); },
          onFailure);
    }
  }
  if (sText.empty() && sWarning.empty())
    sText = Action("KeepInstrumentFluidset", oCom, lFluidNr, "KeepFluidsetWords", sWarning, true);
  if (!sText.empty() || !sWarning.empty()) return sText;
  const auto lent = FindLent(lFluidNr);
  if (!lent) return {};
  framework::Step(
      sText,
      [&] {
        std::string sSerialNr;
        const auto oKept = WholeCopy(Slot(lFluidNr));
        owed_.ChangeLending(*lent, [&](LentFluidset& lending) {
          // An active fluid number the engine did not know was read from the instrument meanwhile.
          if (lending.lActiveFluidNr < 0 || lending.lActiveFluidNr > Data::kFluidsetIndexMax)
            lending.lActiveFluidNr = InstrData().lActiveFluidNr;
          lending.oKept = oKept;
          lending.words = keptWords_;
          lending.bGivenBack = false;
          sSerialNr = lending.sSerialNr;
        });
        sRefused = SaveOwedBeforeWork(sSerialNr);
        // Nothing was lent yet: only the fluidset active before is owed, as the file says.
        if (!sRefused.empty())
          owed_.ChangeLending(*lent, [](LentFluidset& lending) { lending.bGivenBack = true; });
      },
      onFailure);
  return sText;
}

// Slot n takes a copy of the kept fluidset, which the instrument gets back unless it has it already
// (or nothing was lent yet); then the fluidset active before is activated, whatever the give-back did.
Application::GiveBackResult Application::GiveBack(IConversation* oCom, OwedLedger::Key key) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationLentFluidsetsModule, "GiveBack");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  GiveBackResult result;
  const std::optional<LentFluidset> lent = owed_.Lending(key);
  if (!lent) return result;
  framework::Step(
      result.sNotGivenBackAnswer,
      [&] {
        if (!lent->oKept) return;
        Required(oData_.get()).aoFluidSets(lent->lFluidNr, WholeCopy(*lent->oKept));
        keptWords_ = lent->words;
      },
      onFailure);
  if (result.bGivenBack() && !lent->bGivenBack) {
    std::string sWarning;
    result.sNotGivenBackAnswer =
        Action("RestoreInstrumentFluidset", oCom, lent->lFluidNr, "RestoreFluidset", sWarning, false);
    // Given up, the instrument is out of the program's reach: what is known is where the line was
    // lost, not what state the instrument is in now.
    result.sNotGivenBackTold = bInstrumentGone_ ? LineLostText() : sWarning;
    const bool bGivenBack = result.bGivenBack();
    if (!owed_.ChangeLending(key, [&](LentFluidset& lending) { lending.bGivenBack = bGivenBack; }))
      return result;
  }
  result.sNotActivated = ActivateAgain(oCom, key);
  return result;
}

std::string Application::GiveBackResult::NotGivenBack() const {
  return framework::JoinWithNewLine(sNotGivenBackAnswer, sNotGivenBackTold);
}

std::string Application::ActivateAgain(IConversation* oCom, OwedLedger::Key key) {
  const std::optional<LentFluidset> lent = owed_.Lending(key);
  if (!lent) return {};
  const std::string sNotActivated = ActivateFluidsetAgain(oCom, lent->lActiveFluidNr);
  owed_.ChangeLending(key, [&](LentFluidset& lending) { lending.bReactivated = sNotActivated.empty(); });
  return sNotActivated;
}

// Through the dispatcher, so that the fluidset activated is the one the rest of the connection
// returns to and the list shows active.
std::string Application::ActivateFluidsetAgain(IConversation* oCom, std::int32_t lFluidNr) {
  std::string sWarning;
  const std::string sText =
      Action("RestoreInstrumentFluidset", oCom, lFluidNr, "ActivateFluidset", sWarning, false);
  return framework::JoinWithNewLine(sText, sWarning);
}

// The fluidset keeps what it holds, and the instrument measures with lMeasuresWith, the fluidset it
// measured with before the read for the compare. Forgotten (bForget), nothing of the lending is owed
// any more, its return to the fluidset active before it neither: only the activation of lMeasuresWith
// where it fails. Left for the next connection, both wait.
std::string Application::KeepWhatItHolds(IConversation* oCom, OwedLedger::Key key, bool bForget,
                                         std::int32_t lMeasuresWith) {
  owed_.ChangeLending(key, [&](LentFluidset& lent) { lent.bLeftForTheNextConnection = !bForget; });
  if (!bForget) {
    const std::string sNotActivated = ActivateFluidsetAgain(oCom, lMeasuresWith);
    owed_.ChangeLending(key, [&](LentFluidset& lent) {
      lent.bReactivated = sNotActivated.empty() && lMeasuresWith == lent.lActiveFluidNr;
    });
    return sNotActivated;
  }
  owed_.ChangeLending(key, [&](LentFluidset& lent) {
    lent.bGivenBack = true;
    lent.oKept.reset();
    lent.words = {};
    lent.written.clear();
    lent.writtenFluidsets.clear();
    lent.lActiveFluidNr = lMeasuresWith;
  });
  return ActivateAgain(oCom, key);
}

// What the lending left can be compared only where it owes the words it kept. Where the fluidset
// holds what the lending cannot have left there, nothing is written into it unless the user says
// so; a user who cannot be asked (no one bound to the questions) gets the cautious answer: nothing
// written, asked again at the next connection.
bool Application::SettleLentAtConnect(IConversation* oCom, OwedLedger::Key key, std::string& sReport,
                                      std::string& sText) {
  const std::optional<LentFluidset> lent = owed_.Lending(key);
  if (!lent) return true;
  const std::int32_t lFluidNr = lent->lFluidNr;
  const bool bWordsOwed = !lent->bGivenBack;
  std::optional<GiveBackResult> result;
  owed_.ChangeLending(key, [](LentFluidset& lending) {
    lending.bLeftForTheNextConnection = false;
    lending.bNotCompared = false;
  });
  if (bWordsOwed && lent->oKept) {
    const HeldCheck check =
        CheckHeld(oCom, lent->sSerialNr, lFluidNr, *lent->oKept, {lent->oKept, lent->words, std::nullopt});
    if (!owed_.Lending(key)) return true;
    if (!check.sError.empty()) {
      // What was not compared may have been changed by other means as well: it waits as one the user
      // chose to decide at the next connection.
      owed_.ChangeLending(key, [](LentFluidset& lending) {
        lending.bLeftForTheNextConnection = true;
        lending.bNotCompared = true;
      });
      result = GiveBackResult{
          .sNotGivenBackAnswer = "",
          .sNotGivenBackTold =
              "what it holds could not be read to compare it with what the program kept: " + check.sError,
          .sNotActivated = ActivateAgain(oCom, key)};
    } else if (!check.changed.empty()) {
      const ChangedFluidset changed{lFluidNr, lent->lActiveFluidNr, InstrData().lActiveFluidNr,
                                    lent->bMadeByEarlierVersion};
      const automation::PromptAnswer answer = AskAboutChange(
          HeldOtherwiseQuestion(changed, check.changed, FluidsetMarks::Of(*lent->oKept).Text()));
      if (answer != automation::PromptAnswer::Yes) {
        const bool bForget = answer == automation::PromptAnswer::No;
        const std::int32_t lMeasuresWith = MeasuresWithAfter(answer, changed);
        const std::string sNotActivated = KeepWhatItHolds(oCom, key, bForget, lMeasuresWith);
        const std::optional<LentFluidset> kept = owed_.Lending(key);
        if (!kept) return true;
        sReport = framework::JoinWithNewLine(
            sReport,
            HeldOtherwiseReport(lFluidNr, bForget, changed.lActiveBefore, lMeasuresWith, sNotActivated));
        if (sText.empty()) sText = sNotActivated;
        return kept->Settled();
      }
    }
  }
  if (!result) result = GiveBack(oCom, key);
  const std::optional<LentFluidset> givenBack = owed_.Lending(key);
  if (!givenBack) return true;
  // Given up, the report says in words where the line was lost, and what the transfers answered is
  // the technical text alone. What it was given back is what the program kept of it, which the
  // give-back wrote.
  const bool bApart = bInstrumentGone_ && !result->sNotGivenBackAnswer.empty();
  const std::string sNotGivenBack = bApart ? result->sNotGivenBackTold : result->NotGivenBack();
  const std::string sAnswer = bApart ? result->sNotGivenBackAnswer : result->NotGivenBack();
  sReport = framework::JoinWithNewLine(
      sReport, GivenBackReport(lFluidNr, givenBack->lActiveFluidNr, bWordsOwed, lent->oKept.get(),
                               sNotGivenBack, result->sNotActivated));
  if (sText.empty()) sText = result->bGivenBack() ? result->sNotActivated : sAnswer;
  return givenBack->Settled();
}

std::string Application::GiveBackLentFluidsets(IConversation* oCom, std::string& sReport) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationLentFluidsetsModule,
                                           "GiveBackLentFluidsets");
  // The give-back at connect writes only through the line the connect opened.
  sReport.clear();
  if (line_.Writing(oCom) == nullptr) return InstrumentLine::kNotOnThisLine;
  // Its activations and writes at connect note what they may leave open, as every other write does.
  const KVNBusComTalnetDLL::InitResetLeftOpenScope noting(oCom, InitResetLeftOpenNoter());
  const std::string sSerialNr = ConnectedSerialNr();
  owed_.Load(sSerialNr, ConnectedIdentity(), line_);
  sReport = TakeOwedNotUsed();
  // The lendings owed when the connection began.
  const std::vector<OwedLedger::Key> owedAtConnect =
      owed_.Lendings([&](const LentFluidset& lent) { return !sSerialNr.empty() && IsOwedToConnected(lent); });
  std::string sText;
  framework::Step(
      sText, [&] { sText = DetermineCapabilityWordAgain(Required(oCom)); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  for (const OwedLedger::Key key : owedAtConnect) {
    const std::optional<LentFluidset> lent = owed_.Lending(key);
    if (!lent) continue;
    // A lending of the active fluidset recorded just before its keep, by a run that ended there,
    // owes nothing and is nothing to tell.
    if (lent->Settled() || SettleLentAtConnect(oCom, key, sReport, sText)) owed_.RemoveLending(key);
  }
  const std::string sWritesText = SettleInterruptedWrites(oCom, sReport);
  if (sText.empty()) sText = sWritesText;
  framework::Step(
      sText,
      [&] {
        const std::string sWordText = WholeCapabilityWordAfterTheOwedWork(Required(oCom));
        if (sText.empty()) sText = sWordText;
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  sReport = framework::JoinWithNewLine(sReport, SaveOwedOrLogAsChosen(sSerialNr));
  return sText;
}

std::optional<OwedRecords> Application::WasGivenUpMidWork(IConversation& oCom, std::string& sReadError) {
  // Where no record of anything owed exists, the instrument is not asked who it is.
  if (!owed_.AnyRecord()) return std::nullopt;
  const std::string sSerialNr =
      KVNMultiFluidWriteFB::TrimEnd(automation::CStr(oCom.ReadDataDirect("SerialNr", sReadError)));
  if (!sReadError.empty() || sSerialNr.empty()) return std::nullopt;
  // A record is applied only to the instrument it was made for, and this is the first word written.
  InstrumentIdentity instrument;
  instrument.lIdentNr = automation::CLng(oCom.ReadDataDirect("IdentNr", sReadError));
  if (sReadError.empty())
    instrument.sModel =
        KVNMultiFluidWriteFB::TrimEnd(automation::CStr(oCom.ReadDataDirect("KVNModel", sReadError)));
  if (!sReadError.empty()) return std::nullopt;
  owed_.Load(sSerialNr, instrument, line_);
  // Only a lending or a write opens the group; the safe state does not.
  OwedRecords owed = OwedTo(sSerialNr);
  if (owed.lent.empty() && owed.writes.empty()) return std::nullopt;
  return owed;
}

std::string Application::ActivateAtConnect(IConversation& oCom, std::int32_t lFluidNr) {
  std::string sWarning;
  std::string sText = automation::CStr(WriteFB().ActivateFluidset(&oCom, lFluidNr, sWarning));
  if (const auto debug = oDebug(); debug && !sWarning.empty()) debug->LogMsg("Warning", sWarning);
  return sText;
}

// Nothing is written into the instrument here: the user has not agreed yet that the instrument
// changes its state, and one he declines is left as it was found. A fluid number that cannot be read
// may be any fluidset. What the connection saw of "InitReset" goes into the records held. Where no
// record can be kept, the connection asks first whether to go on without one: the probe's test text
// waits for that consent, as it waits for the safe state where work is owed. A read that fails ends
// the connection here: the line is lost, and nothing is known of what is owed.
std::string Application::NoteOwedActiveAtConnect(IConversation& oCom) {
  capabilityWordTaken_ =
      line_.SavesNothing() ? CapabilityWordTaken::kWithoutTheTextProbe : CapabilityWordTaken::kWhole;
  std::string sLost;
  const std::optional<OwedRecords> owed = WasGivenUpMidWork(oCom, sLost);
  if (!sLost.empty()) return sLost;
  // The test text an earlier probe left is put back by the probe once the safe state is held, which
  // knows the instrument the record it saves is of.
  if (!owed && owed_.TextProbeLeftTo(line_.SerialNr()))
    capabilityWordTaken_ = CapabilityWordTaken::kWithoutTheTextProbe;
  if (!owed) return {};
  NoteInitResetSeenAtConnect(*owed);
  std::string sReadError;
  const automation::Variant vntActive = oCom.ReadDataDirect("FluidNr", sReadError);
  capabilityWordTaken_ = !sReadError.empty() || HoldsOwedWork(*owed, automation::CLng(vntActive))
                             ? CapabilityWordTaken::kInOwedFluidset
                             : CapabilityWordTaken::kWithoutTheTextProbe;
  return {};
}

// The fluidset the instrument measured with before that work is taken first: it was enabled, and the
// give-back activates it anyway. Where that work holds it itself, the first enabled fluidset that
// nothing owed holds is; the bus tells whether a fluidset is enabled only while it is active, and a
// disabled one is left at once. Where every enabled fluidset is owed, none holds words of its own to
// answer for the instrument, nor may the probe write into one: the word taken at connect stands
// until the owed work is done. The fluidset active before the work is active afterwards, as the
// give-back wants it.
std::string Application::DetermineCapabilityWordAgain(IConversation& oCom) {
  const CapabilityWordTaken taken = std::exchange(capabilityWordTaken_, CapabilityWordTaken::kWhole);
  if (taken == CapabilityWordTaken::kWithoutTheTextProbe) return DetermineWholeCapabilityWord(oCom);
  if (taken != CapabilityWordTaken::kInOwedFluidset) return {};
  const OwedRecords owed = OwedTo(ConnectedSerialNr());
  if (owed.lent.empty() && owed.writes.empty()) return {};
  const std::int32_t lActiveBefore = ActiveBeforeTheWork(owed);
  std::vector<std::int32_t> alCandidates;
  if (Data::IsFluidsetIndex(lActiveBefore)) alCandidates.push_back(lActiveBefore);
  for (std::int32_t lFluidNr = 0; lFluidNr <= Data::kFluidsetIndexMax; ++lFluidNr)
    if (lFluidNr != lActiveBefore) alCandidates.push_back(lFluidNr);
  std::optional<std::int32_t> lProbedIn;
  std::string sText;
  for (const std::int32_t lCandidate : alCandidates) {
    if (lProbedIn || !sText.empty()) break;
    if (HoldsOwedWork(owed, lCandidate)) continue;
    std::string sWarning;
    sText = automation::CStr(WriteFB().ActivateFluidset(&oCom, lCandidate, sWarning));
    // One the instrument does not have is no fluidset of its own.
    if (!sText.empty() || !sWarning.empty()) continue;
    const automation::Variant vntProperties = oCom.ReadDataDirect("FluidSetProperties", sText);
    if (sText.empty() && (automation::CLng(vntProperties) & kEnabled) != 0) lProbedIn = lCandidate;
  }
  if (lProbedIn) sText = DetermineWholeCapabilityWord(oCom);
  if (!lProbedIn && sText.empty()) capabilityWordTaken_ = CapabilityWordTaken::kBeforeTheOwedWork;
  if ((lProbedIn == lActiveBefore && sText.empty()) || !Data::IsFluidsetIndex(lActiveBefore)) return sText;
  const std::string sNotActivated = ActivateAtConnect(oCom, lActiveBefore);
  return sText.empty() ? sNotActivated : sText;
}

std::string Application::WholeCapabilityWordAfterTheOwedWork(IConversation& oCom) {
  if (std::exchange(capabilityWordTaken_, CapabilityWordTaken::kWhole) !=
      CapabilityWordTaken::kBeforeTheOwedWork)
    return {};
  std::string sText;
  const automation::Variant vntActive = oCom.ReadDataDirect("FluidNr", sText);
  if (!sText.empty() || HoldsOwedWork(OwedTo(ConnectedSerialNr()), automation::CLng(vntActive))) return sText;
  return DetermineWholeCapabilityWord(oCom);
}

std::string Application::DetermineWholeCapabilityWord(IConversation& oCom) {
  const std::int32_t lTakenAtConnect = lInstrProp_;
  std::string sWarning;
  std::string sText = WriteFB().DetermineInstrumentProperties(
      &oCom, lInstrProp_, sWarning, KVNMultiFluidWriteFB::CapabilityWord::TextProbe::kWriteAndPutBack,
      TextProbeNotesOfTheRecord());
  if (sText.empty()) sText = ApplyCustomerPropertiesRule(oCom);
  // The record read with the word taken at connect is read again with this one; the control mode
  // to restore and the fluidset measured with are the ones read before the safe state and the probe.
  // What the text probe finds chooses only the list of fluids, not what the record reads.
  constexpr std::int32_t kTextProbeBit = KVNMultiFluidWriteFB::CapabilityWord::kParameter352TakesNe;
  if (sText.empty() && ((lInstrProp_ ^ lTakenAtConnect) & ~kTextProbeBit) != 0) {
    KVNDataClassic::InstrData& oInstrData = InstrData();
    const std::int32_t lControlMode = oInstrData.lControlMode;
    const std::int32_t lActiveFluidNr = oInstrData.lActiveFluidNr;
    sText = WriteFB().ReadInstrData(&oCom, lInstrProp_, &oInstrData, sWarning);
    oInstrData.lControlMode = lControlMode;
    oInstrData.lActiveFluidNr = lActiveFluidNr;
  }
  return sText;
}

// A line lost before the put-back leaves the test text in the fluidset probed: the text it went over
// is saved before it goes out, under the serial number the gate read, and the record is gone again
// once the text is back.
KVNMultiFluidWriteFB::CapabilityWord::TextProbeNotes Application::TextProbeNotes(
    const std::function<std::string(const std::string& sSerialNr)>& save) {
  const std::string sSerialNr = line_.SerialNr();
  if (sSerialNr.empty() || line_.SavesNothing()) return {};
  return {.sLeftBefore = owed_.TextProbeLeftTo(sSerialNr),
          .note =
              [this, sSerialNr, save](const std::string& sText) {
                owed_.LeaveTextProbe(sSerialNr, sText);
                LogOwedNotSaved(save(sSerialNr));
              },
          .back =
              [this, sSerialNr, save] {
                if (owed_.ForgetTextProbe(sSerialNr)) LogOwedNotSaved(save(sSerialNr));
              }};
}

KVNMultiFluidWriteFB::CapabilityWord::TextProbeNotes Application::TextProbeNotesOfTheRecord() {
  return TextProbeNotes([this](const std::string& sSerialNr) { return SaveOwed(sSerialNr); });
}

// The record read at an earlier connection may be of another instrument given the same serial
// number: only the identity this connection read, where it read one, names the instrument.
KVNMultiFluidWriteFB::CapabilityWord::TextProbeNotes Application::TextProbeNotesAtConnect() {
  return TextProbeNotes([this](const std::string& sSerialNr) {
    const std::optional<InstrumentIdentity> identity = owed_.IdentityTakenAtConnect(sSerialNr);
    return owed_.Save(sSerialNr, line_, [&](OwedRecords& records) {
      if (!records.identity) records.identity = identity;
    });
  });
}

std::optional<ControlModeLeft> Application::ControlModeLeftInSafeState() const {
  return owed_.ControlModeLeftTo(ConnectedSerialNr());
}

std::optional<std::int32_t> Application::MeasuresWithNow(const OwedRecords& records) const {
  // Without the model read at the connection the instrument's record is cleared or was never read:
  // nothing is known of the fluidset it measures with.
  const std::optional<InstrumentIdentity> connected = KnownConnectedIdentity();
  if (bInstrumentGone_ || !connected || (records.identity && !records.identity->IsOf(*connected)))
    return std::nullopt;
  const bool bOfTheConnected =
      std::all_of(records.lent.begin(), records.lent.end(),
                  [&](const LentFluidset& lent) { return IsOwedToConnected(lent); }) &&
      std::all_of(records.writes.begin(), records.writes.end(),
                  [&](const InterruptedWrite& write) { return IsOwedToConnected(write); });
  if (!bOfTheConnected) return std::nullopt;
  std::int32_t lActiveFluidNr = -1;
  automation::Attempt([&] { lActiveFluidNr = InstrData().lActiveFluidNr; });
  if (!Data::IsFluidsetIndex(lActiveFluidNr)) return std::nullopt;
  return lActiveFluidNr;
}

std::vector<std::string> Application::OwedWork(const std::string& sSerialNr) const {
  return WorkIn(OwedTo(sSerialNr), !IsHeldNow(sSerialNr));
}

std::vector<std::string> Application::WorkIn(const OwedRecords& records, bool bControlModeOwed) const {
  std::vector<std::string> asWork;
  const auto add = [&](const std::vector<std::string>& asMore) {
    for (const std::string& sWork : asMore)
      if (std::find(asWork.begin(), asWork.end(), sWork) == asWork.end()) asWork.push_back(sWork);
  };
  const std::optional<std::int32_t> lMeasuresWith = MeasuresWithNow(records);
  // A return this run could not make, or a lending of this run's it could not end, may have left
  // another fluidset active behind what this run knows; one taken from the file (made before this
  // connection read the instrument) or left for the next connection (whose activation this run made)
  // is judged by the fluidset the instrument measures with, as is every other write.
  const auto isActiveAgain = [&](const auto& record, bool bMayLeaveAnotherUnseen) {
    return (!bMayLeaveAnotherUnseen || record.bTakenFromFile || record.bLeftForTheNextConnection) &&
           lMeasuresWith == record.lActiveFluidNr;
  };
  for (const LentFluidset& lent : records.lent)
    add(LentOwedWork(lent.lFluidNr, lent.lActiveFluidNr, lent.bGivenBack,
                     lent.bReactivated || isActiveAgain(lent, true),
                     lent.bLeftForTheNextConnection && !lent.bNotCompared));
  for (const InterruptedWrite& write : records.writes)
    add(InterruptedWriteOwedWork(write.sAction, write.lFluidNr, write.lActiveFluidNr,
                                 isActiveAgain(write, write.sAction == kReturnToActiveFluidset),
                                 write.bLeftForTheNextConnection));
  if (records.lControlMode && bControlModeOwed)
    add({ControllerLeftIdleWork(*records.lControlMode, records.bControllerKnownIdle)});
  return asWork;
}

}  // namespace KVNFluidConfigDLL
