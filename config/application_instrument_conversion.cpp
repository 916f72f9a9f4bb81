// A fluidset the instrument converts itself: the prepared fluidset goes into the instrument's
// fluidset n, the instrument converts it, and the result is read back into the target slot. The
// instrument's fluidset n is only borrowed for that: it is kept as the instrument holds it before
// anything goes in (read in full first unless it was since the connect, and the words its record
// does not hold as the instrument keeps them read raw) and given back afterwards word for word,
// whatever happened in between, and the fluidset active before is activated again, so the
// instrument changes only when the editor writes the accepted fluidset. A disabled fluidset is kept
// and given back with its values, still disabled. What could not be given back stays owed, kept as
// it was before the first lending, to the next lending and the next connection; the warning then
// says what the instrument may hold and measure with meanwhile.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "automation/runtime_error.h"
#include "config/application.h"
#include "config/engine_actions.h"
#include "config/engine_numbers.h"
#include "config/owed/fluidset_names.h"
#include "config/owed/interrupted_write.h"
#include "config/owed/lent_fluidset_texts.h"
#include "config/required_object.h"
#include "fieldbus_io/fluidset_messages.h"
#include "framework/mod_main.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNDataClassic::Data;
using KVNDataClassic::FluidSet;

void PutPlaceholderCapacities(FluidSet& oFluidSet) {
  if (oFluidSet.dCapMin == 0 && oFluidSet.dCapMax == 0 && oFluidSet.dCapacity == 0 &&
      oFluidSet.dCapacity0 == 0) {
    oFluidSet.dCapMin = kPlaceholderCapacity;
    oFluidSet.dCapMax = kPlaceholderCapacity;
    oFluidSet.dCapacity = kPlaceholderCapacity;
  }
}

// The sentence and its reason: the reason in the program's own words belongs to the sentence; what
// the transfers of an instrument given up answered is no sentence's part and stays the error alone.
std::string WithReason(const std::string& sSentence, const std::string& sReason) {
  return sReason.empty() ? sSentence + "." : sSentence + ": " + sReason;
}

// sText without sWords at its end and the line break before them.
std::string WithoutWordsAtTheEnd(std::string sText, const std::string& sWords) {
  if (sWords.empty() || !sText.ends_with(sWords)) return sText;
  sText.resize(sText.size() - sWords.size());
  while (sText.ends_with("\r\n")) sText.resize(sText.size() - 2);
  return sText;
}

// Nothing was written into the fluidset that could not be kept.
std::string KeepFailureText(std::int32_t lFluidNr, const std::string& sReason) {
  return WithReason("The instrument did not calculate: " + FluidsetName(lFluidNr) +
                        " of the instrument, which it calculates in, could not be read first to be given "
                        "back afterwards, and holds its own values",
                    sReason);
}

std::string NotCalculatedText(const std::string& sRefused) {
  return "The instrument did not calculate. " + sRefused;
}

std::string RestoreFailureText(std::int32_t lFluidNr, const std::string& sReason) {
  return WithReason(FluidsetNameAtTheHead(lFluidNr) + " of the instrument could not be restored", sReason);
}

}  // namespace

void Application::ConvertInInstrumentFluidset(KVNBusComTalnetDLL::IConversation* oCom, std::int32_t lFluidNr,
                                              std::int32_t lFluidNrTo,
                                              const framework::TextProcedure& procedure, std::string& sText,
                                              std::string& sWarning, std::string& sDiagnostic) {
  const auto ok = [&] { return sText.empty() && sWarning.empty(); };
  const auto run = [&](auto&& statement) {
    if (ok())
      framework::Step(sText, statement,
                      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  };
  // Nothing is lent, nor its record written, through a conversation that did not pass the gate; a
  // fluidset beyond the instrument's is the action's own refusal.
  if (Data::IsFluidsetIndex(lFluidNr) && line_.Writing(oCom) == nullptr) {
    sText = InstrumentLine::kNotOnThisLine;
    lastConversion_.Failed(ConversionFailure::kRefused);
    return;
  }
  // What the program kept of a fluidset changed by other means since goes back into it only where the
  // user says so, as a lending would give it back.
  if (const auto lent = FindLent(lFluidNr); lent && owed_.Lending(*lent)->bLeftForTheNextConnection) {
    sText = owed_.Lending(*lent)->bNotCompared ? NotComparedText(lFluidNr)
                                               : LeftForTheNextConnectionText(lFluidNr);
    return;
  }
  // So is a write cut short there, which the user chose to decide about at the next connection.
  if (const auto left = owed_.FindWrite([&](const InterruptedWrite& write) {
        return write.bLeftForTheNextConnection && write.lFluidNr == lFluidNr && IsOwedToConnected(write);
      })) {
    sText = InterruptedWriteLeftForLaterText(owed_.Write(*left)->sAction, lFluidNr);
    return;
  }
  // A lending whose record cannot be written is the program's own refusal, not a fault.
  std::string sRefused;
  const auto refuse = [&] {
    sText = NotCalculatedText(sRefused);
    lastConversion_.Failed(ConversionFailure::kRefused);
  };
  sText = RecordLending(lFluidNr, sRefused);
  if (!sRefused.empty()) {
    refuse();
    return;
  }
  if (sText.empty()) sText = KeepBeforeLending(oCom, lFluidNr, sWarning, sRefused);
  const auto logWarning = [this](const std::string& sLogged) {
    if (auto debug = oDebug(); debug && !sLogged.empty()) debug->LogMsg("Warning", sLogged);
  };
  // What the program tells in words of an instrument given up meanwhile, above what its transfers
  // answered, which stays the error; it stands whatever the warning says later.
  std::string sNotKept;
  if (bInstrumentGone_ && (!sText.empty() || !sWarning.empty())) {
    // What the read's own return to the active fluidset said is the lost line's: the log keeps it.
    logWarning(sWarning);
    sNotKept = framework::JoinWithNewLine(KeepFailureText(lFluidNr, ""), GivenUpWarning());
    sWarning = sNotKept;
  } else if (!sText.empty()) {
    sText = KeepFailureText(lFluidNr, sText);
  }
  if (!sRefused.empty()) refuse();
  // Slot n gets a fresh fluidset for the prepared one; the kept one stays with the lending.
  run([&] { Required(oData_.get()).aoFluidSets(lFluidNr, std::make_shared<FluidSet>()); });
  run([&] {
    if (lFluidNrTo == Data::kFluidsetIndexTmp) CopyFluidSetData(lFluidNrTo, lFluidNr, sWarning);
  });
  run([&] { PutPlaceholderCapacities(Slot(lFluidNr)); });
  // What the fluidset may hold from now on is noted where the next start finds it.
  if (ok()) {
    sRefused = NoteLentMarks(lFluidNr);
    if (!sRefused.empty()) refuse();
  }
  // Not the public member: that one counts as the user's own write, which settles a lending.
  if (ok()) sText = Action("WriteFluidset", oCom, lFluidNr, kWriteToCalculate, sWarning, true);
  if (ok()) sText = ReadDiagnostic(oCom, lFluidNr, sWarning, sDiagnostic);
  if (ok()) sText = ReadFluidsetWithoutLUT(oCom, lFluidNr, sWarning);
  // What the instrument's own conversion left in the fluidset (a capacity for the new fluid among
  // it) is the lending's own too: noted before anything goes back, a line lost during the give-back
  // leaves nothing the next connection takes for a change by other means, and nothing else is taken
  // for that conversion's work any more. The give-back goes ahead where the note cannot be saved: it
  // puts back what the record is about.
  if (ok()) NoteConversionReadBack(lFluidNr, Slot(lFluidNr));
  if (ok()) {
    const std::string sUnsaved = NoteLentMarks(lFluidNr);
    if (auto debug = oDebug(); debug && !sUnsaved.empty()) debug->LogMsg("Warning", sUnsaved);
  }
  run([&] {
    CopyFluidSetData(lFluidNr, lFluidNrTo, sWarning);
    if (sWarning.empty()) Slot(lFluidNrTo).lFluidNr = lFluidNr;
  });
  run([&] { TakeTransportProperties(Slot(lFluidNrTo)); });
  const auto lent = FindLent(lFluidNr);
  if (!lent) return;
  lastConversion_.TakeDiagnostic(sDiagnostic);
  const GiveBackResult result = GiveBack(oCom, *lent);
  std::string sNotRestored;
  std::string sNotActivated;
  if (!result.bGivenBack() && bInstrumentGone_) {
    sText = framework::JoinWithNewLine(sText, result.sNotGivenBackAnswer);
    sNotRestored = RestoreFailureText(lFluidNr, result.sNotGivenBackTold);
    lastConversion_.Failed(ConversionFailure::kNotGivenBack);
  } else if (!result.bGivenBack()) {
    sText = framework::JoinWithNewLine(sText, RestoreFailureText(lFluidNr, result.NotGivenBack()));
    lastConversion_.Failed(ConversionFailure::kNotGivenBack);
  } else if (!result.sNotActivated.empty() && sText.empty()) {
    sText = result.sNotActivated;
    // Given up, the activation's words (that it did not activate, what its check said of the
    // instrument) follow its transfers' answers: they are told with the warning, which says which
    // fluidset the instrument may measure with, and the error keeps what the transfers answered.
    const std::optional<LentFluidset> lending = owed_.Lending(*lent);
    if (bInstrumentGone_ && lending) {
      sNotActivated = GivenUpWarning();
      sText = WithoutWordsAtTheEnd(sText, sNotActivated);
      sText =
          WithoutWordsAtTheEnd(sText, KVNMultiFluidWriteFB::FluidsetNotActivated(lending->lActiveFluidNr));
    }
  }
  const std::optional<LentFluidset> givenBack = owed_.Lending(*lent);
  if (!givenBack) return;
  if (givenBack->Settled()) {
    // Given back whole, nothing is owed; what is known of the instrument given up at the return
    // activation, taken from its error, is told all the same, unless the failed keep told it.
    if (sNotKept.empty()) sWarning = framework::JoinWithNewLine(sWarning, sNotActivated);
    owed_.RemoveLending(*lent);
    SaveOwedOrLog(givenBack->sSerialNr);
    return;
  }
  // What the instrument may hold now and when it gets its own back replaces what an interrupted
  // step said of it; that goes to the log. What the program told of an instrument given up stays.
  if (sWarning != sNotKept) logWarning(sWarning);
  const std::string sLent = LentWarning(givenBack->lFluidNr, givenBack->lActiveFluidNr, givenBack->bGivenBack,
                                        givenBack->bReactivated, givenBack->sSerialNr);
  sWarning = framework::JoinWithNewLine(
      framework::JoinWithNewLine(framework::JoinWithNewLine(sNotKept, sLent), sNotRestored), sNotActivated);
  // An instrument that reports no serial number cannot be told from another at a later connection:
  // nothing is owed to it beyond this calculation.
  if (givenBack->sSerialNr.empty()) owed_.RemoveLending(*lent);
  SaveOwedOrLog(givenBack->sSerialNr);
}

}  // namespace KVNFluidConfigDLL
