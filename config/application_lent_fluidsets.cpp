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
#include <string>

#include "automation/conversions.h"
#include "config/application.h"
#include "config/interrupted_write.h"
#include "config/lent_fluidset_texts.h"
#include "config/required_object.h"
#include "datamodel/fluid_set_copy.h"
#include "fieldbus_io/text_values.h"
#include "framework/mod_main.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNBusComTalnetDLL::IConversation;
using KVNDataClassic::Data;
using KVNDataClassic::FluidSet;

constexpr const char* kModule = "Application";
// Bit 0 of "FluidSetProperties": the fluidset is enabled.
constexpr std::int32_t kEnabled = 1;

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

std::vector<Application::LentFluidset>::iterator Application::FindLent(std::int32_t lFluidNr) {
  const std::string sSerialNr = ConnectedSerialNr();
  return std::find_if(lent_.begin(), lent_.end(), [&](const LentFluidset& lent) {
    return lent.lFluidNr == lFluidNr && lent.sSerialNr == sSerialNr;
  });
}

// A fluidset not yet kept is read in full first unless it was since the connect (a disabled one
// whatever its state, for the instrument keeps its values too), and its raw words are read while it
// is active. The lending is owed from before the first of these steps, which activate the fluidset:
// should they fail, the fluidset active before is owed still, and only that: a lending whose keep
// failed keeps the fluidset afresh before it is lent again.
std::string Application::KeepBeforeLending(IConversation* oCom, std::int32_t lFluidNr,
                                           std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug().get(), kModule, "KeepBeforeLending");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  // A fluid number outside the instrument's fluidsets was never read; the read refuses it.
  if (lFluidNr < 0 || lFluidNr > Data::kFluidsetIndexMax) return ReadFluidset(oCom, lFluidNr, sWarning);
  std::string sText;
  if (const auto lent = FindLent(lFluidNr); lent != lent_.end()) {
    lent->bReactivated = false;
    if (lent->oKept) {
      lent->bGivenBack = false;
      return SaveOwedBeforeWork(lent->sSerialNr);
    }
  } else {
    framework::Step(
        sText,
        [&] {
          lent_.push_back(
              {ConnectedSerialNr(), lFluidNr, InstrData().lActiveFluidNr, nullptr, {}, true, false});
        },
        onFailure);
    if (!sText.empty()) return sText;
    // Nothing is lent that its file cannot keep for the next start.
    sText = SaveOwedBeforeWork(lent_.back().sSerialNr);
    if (!sText.empty()) {
      lent_.pop_back();
      return sText;
    }
  }
  if (!abFluidsetRead_[static_cast<std::size_t>(lFluidNr)]) {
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
  framework::Step(
      sText,
      [&] {
        const auto lent = FindLent(lFluidNr);
        // An active fluid number the engine did not know was read from the instrument meanwhile.
        if (lent->lActiveFluidNr < 0 || lent->lActiveFluidNr > Data::kFluidsetIndexMax)
          lent->lActiveFluidNr = InstrData().lActiveFluidNr;
        lent->oKept = WholeCopy(Slot(lFluidNr));
        lent->words = keptWords_;
        lent->bGivenBack = false;
        sText = SaveOwedBeforeWork(lent->sSerialNr);
      },
      onFailure);
  return sText;
}

// Slot n takes a copy of the kept fluidset, which the instrument gets back unless it has it already
// (or nothing was lent yet); then the fluidset active before is activated, whatever the give-back did.
Application::GiveBackResult Application::GiveBack(IConversation* oCom, LentFluidset& lent) {
  const framework::TextProcedure procedure(oDebug().get(), kModule, "GiveBack");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  GiveBackResult result;
  framework::Step(
      result.sNotGivenBack,
      [&] {
        if (!lent.oKept) return;
        Required(oData_.get()).aoFluidSets(lent.lFluidNr, WholeCopy(*lent.oKept));
        keptWords_ = lent.words;
      },
      onFailure);
  if (result.sNotGivenBack.empty() && !lent.bGivenBack) {
    std::string sWarning;
    const std::string sText =
        Action("RestoreInstrumentFluidset", oCom, lent.lFluidNr, "RestoreFluidset", sWarning, false);
    result.sNotGivenBack = framework::JoinWithNewLine(sText, sWarning);
    lent.bGivenBack = result.sNotGivenBack.empty();
  }
  std::string sWarning;
  const std::string sText =
      Action("RestoreInstrumentFluidset", oCom, lent.lActiveFluidNr, "ActivateFluidset", sWarning, false);
  result.sNotActivated = framework::JoinWithNewLine(sText, sWarning);
  lent.bReactivated = result.sNotActivated.empty();
  return result;
}

std::string Application::GiveBackLentFluidsets(IConversation* oCom, std::string& sReport) {
  const framework::TextProcedure procedure(oDebug().get(), kModule, "GiveBackLentFluidsets");
  std::string sText;
  const std::string sSerialNr = ConnectedSerialNr();
  sReport = LoadOwed(sSerialNr);
  for (auto lent = lent_.begin(); lent != lent_.end();) {
    if (sSerialNr.empty() || lent->sSerialNr != sSerialNr) {
      ++lent;
      continue;
    }
    // A lending of the active fluidset recorded just before its keep, by a run that ended there,
    // owes nothing and is nothing to tell.
    if (lent->Settled()) {
      lent = lent_.erase(lent);
      continue;
    }
    const bool bWordsOwed = !lent->bGivenBack;
    const GiveBackResult result = GiveBack(oCom, *lent);
    sReport =
        framework::JoinWithNewLine(sReport, GivenBackReport(lent->lFluidNr, lent->lActiveFluidNr, bWordsOwed,
                                                            result.sNotGivenBack, result.sNotActivated));
    if (!result.sNotGivenBack.empty() || !result.sNotActivated.empty()) {
      if (sText.empty()) sText = result.sNotGivenBack.empty() ? result.sNotActivated : result.sNotGivenBack;
    }
    lent = lent->Settled() ? lent_.erase(lent) : std::next(lent);
  }
  const std::string sWritesText = SettleInterruptedWrites(oCom, sReport);
  if (sText.empty()) sText = sWritesText;
  sReport = framework::JoinWithNewLine(sReport, SaveOwed(sSerialNr));
  return sText;
}

std::optional<OwedRecords> Application::WasGivenUpMidWork(IConversation& oCom, std::string& sNotLoaded) {
  // Where no record of anything owed exists, the instrument is not asked who it is.
  bool bAnyRecord = !lent_.empty() || !interruptedWrites_.empty() || !controlModesLeftInSafeState_.empty();
  if (!bAnyRecord) automation::Attempt([&] { bAnyRecord = OwedFile().HoldsAny(); });
  if (!bAnyRecord) return std::nullopt;
  std::string sError;
  const std::string sSerialNr =
      KVNMultiFluidWriteFB::TrimEnd(automation::CStr(oCom.ReadDataDirect("SerialNr", sError)));
  if (!sError.empty() || sSerialNr.empty()) return std::nullopt;
  sNotLoaded = LoadOwed(sSerialNr);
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

// The capability word is probed in the active fluidset. Work of the program's own that the
// instrument was given up in may have left a fluidset that holds a calculation's values or a write
// in part (a curve unit name left empty, say), which would take capabilities from the instrument that
// it has, and the give-back and every later transfer would leave their words out. The fluidset the
// instrument measured with before that work is active for the probe, as the give-back would activate
// it anyway, unless that work holds it itself: then the first enabled fluidset that nothing owed
// holds is, and the one active before is activated again after the probe. Where every enabled
// fluidset is owed, none holds words of its own to answer for the instrument: the probe takes the
// one active before. One that cannot be activated leaves the probes to the active one; the
// give-back tells what it meets.
std::string Application::ActivateForTheCapabilityWord(IConversation& oCom,
                                                      std::optional<std::int32_t>& lActiveAfter) {
  lActiveAfter.reset();
  std::string sNotLoaded;
  const std::optional<OwedRecords> owed = WasGivenUpMidWork(oCom, sNotLoaded);
  if (const auto debug = oDebug(); debug && !sNotLoaded.empty()) debug->LogMsg("Error", sNotLoaded);
  if (!owed) return {};
  const std::int32_t lActiveBefore =
      owed->lent.empty() ? owed->writes.front().lActiveFluidNr : owed->lent.front().lActiveFluidNr;
  const auto isOwed = [&](std::int32_t lFluidNr) {
    return std::any_of(
               owed->lent.begin(), owed->lent.end(),
               [&](const LentFluidset& lent) { return lent.lFluidNr == lFluidNr && !lent.bGivenBack; }) ||
           std::any_of(owed->writes.begin(), owed->writes.end(), [&](const InterruptedWrite& write) {
             return write.lFluidNr == lFluidNr && IsFluidsetWrite(write.sAction);
           });
  };
  if (isOwed(lActiveBefore)) {
    for (std::int32_t lFluidNr = 0; lFluidNr <= Data::kFluidsetIndexMax; ++lFluidNr) {
      if (isOwed(lFluidNr)) continue;
      lActiveAfter = lActiveBefore;
      std::string sWarning;
      std::string sText = automation::CStr(WriteFB().ActivateFluidset(&oCom, lFluidNr, sWarning));
      if (!sText.empty()) return sText;
      // One the instrument does not have is no fluidset of its own.
      if (!sWarning.empty()) continue;
      const automation::Variant vntProperties = oCom.ReadDataDirect("FluidSetProperties", sText);
      if (!sText.empty() || (automation::CLng(vntProperties) & kEnabled) != 0) return sText;
    }
    lActiveAfter.reset();
    return ActivateAtConnect(oCom, lActiveBefore);
  }
  // One that measures with it already is left as it is.
  std::string sReadError;
  const automation::Variant vntActive = oCom.ReadDataDirect("FluidNr", sReadError);
  if (sReadError.empty() && automation::CLng(vntActive) == lActiveBefore) return {};
  return ActivateAtConnect(oCom, lActiveBefore);
}

std::optional<ControlModeLeft> Application::ControlModeLeftInSafeState() const {
  const auto found = controlModesLeftInSafeState_.find(ConnectedSerialNr());
  if (found == controlModesLeftInSafeState_.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> Application::OwedWork(const std::string& sSerialNr) const {
  std::vector<std::string> asWork;
  const auto add = [&](const std::vector<std::string>& asMore) {
    for (const std::string& sWork : asMore)
      if (std::find(asWork.begin(), asWork.end(), sWork) == asWork.end()) asWork.push_back(sWork);
  };
  const OwedRecords records = OwedTo(sSerialNr);
  for (const LentFluidset& lent : records.lent)
    add(LentOwedWork(lent.lFluidNr, lent.lActiveFluidNr, lent.bGivenBack, lent.bReactivated));
  for (const InterruptedWrite& write : records.writes)
    add(InterruptedWriteOwedWork(write.sAction, write.lFluidNr, write.lActiveFluidNr));
  return asWork;
}

}  // namespace KVNFluidConfigDLL
