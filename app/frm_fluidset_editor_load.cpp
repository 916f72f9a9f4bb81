// The fluidset editor's load: a copy of the fluidset (or, for an empty slot, of its template) goes
// into the scratch slot, is recalculated there for the instrument and fills the form. Each step
// runs only while the error and warning texts are empty; what is left is reported at the end.
#include <cstdint>
#include <optional>
#include <string>

#include "app/action_begun_watch.h"
#include "app/core/demo_data.h"
#include "app/core/editor_texts.h"
#include "app/core/number_texts.h"
#include "app/frm_fluidset_editor.h"
#include "app/override_cursor.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "datamodel/fluid_set_mixture.h"

namespace Mervane {

namespace {

bool Ok(const std::string& E, const std::string& W) { return E.empty() && W.empty(); }

std::string ReadFailedText(std::int32_t lSlot) {
  return "Error reading fluidset " + std::to_string(lSlot + 1) + ".";
}

std::string CopyFailedText(std::int32_t lSlot) {
  return "Fluidset " + std::to_string(lSlot + 1) + " could not be taken into the editor.";
}

// The fluidset was not read or not copied into the scratch slot, which may then still hold another
// fluidset: the editor closes, saying why in the instrument's or the engine's warning, else in sWhy
// above the technical error.
void CloseNotTakenIn(const std::string& sWhy, const std::string& E, std::string& W, bool& bClose) {
  if (!E.empty() && W.empty()) W = sWhy;
  bClose = true;
}

// The text of a run-time error that a raising engine member or an unbuilt routine gives.
template <typename Statement>
void Run(std::string& E, Statement&& statement) {
  if (auto failure = automation::Attempt(std::forward<Statement>(statement))) E = failure->Description();
}

}  // namespace

// Returns whether the editor is to close.
bool frmEditFluidset::LoadSequence() {
  std::string E;
  std::string W;
  bool bClose = false;
  std::int32_t t = 0;
  std::optional<OverrideCursorGuard> hourglass(std::in_place, Qt::WaitCursor);
  // The editor shows once a read of the load got past the questions about the instrument's state,
  // or, where the load reads nothing, once its reads would have been done.
  const ActionBegunWatch shownOnceBegun(*oFluidConfig_, [this] { ShowOnScreen(); });
  SetStatusInfo("Initializing");
  bLoading_ = true;
  iFluidIndex_ = -1;
  iAddedFluidIndex_ = -1;
  lFluidsetIndexTmp_ = oData_->lFluidsetIndexTmp();

  E = oFluidConfig_->InitializeConversion(sCalcMode_);
  bool bRead = false;
  if (E.empty()) E = oFluidConfig_->DetermineSourceFluidset(lFluidsetIndex_, lSourceFluidNr_, bRead, W);
  bDemo_ = Instrument().sSerialNr == kDemoSerialNr;
  if (!Ok(E, W)) {
    if (!E.empty()) W = "No valid source fluidset available.";
    bClose = true;
  } else {
    if (bRead) {
      SetStatusInfo("Reading source fluidset data");
      if (!bDemo_) E = oFluidConfig_->ReadFluidset(oConversation_, lSourceFluidNr_, W);
    }
    if (!Ok(E, W)) {
      if (!E.empty()) W = "Error reading source fluidset.";
      bClose = true;
    }
  }
  if (bClose) {
    hourglass.reset();
    EndOfLoad(E, W, "", "", bClose, t);
    return bClose;
  }

  if ((Slot(lFluidsetIndex_).lFluidSetProp & 1) == 0) {
    LoadNewFluidset(E, W, bClose, t);
  } else {
    LoadExistingFluidset(E, W, bClose);
  }
  std::string F;
  std::string N;
  // An editor that closes shows nothing of a fluidset it could not take in: the scratch slot may
  // still hold another one's.
  if (!bClose) GUI_FillAll(F, E.empty() ? W : E, N);
  hourglass.reset();
  EndOfLoad(E, W, F, N, bClose, t);
  return bClose;
}

void frmEditFluidset::LoadNewFluidset(std::string& E, std::string& W, bool& bClose, std::int32_t& t) {
  const std::int32_t tmp = lFluidsetIndexTmp_;
  const KVNDataClassic::FluidSet& first = Slot(0);
  if (first.sFluid.empty() || (first.lFluidSetProp & 1) == 0) t = lSourceFluidNr_;
  values_.sCapUnit = Slot(t).sCapUnit;
  if (t == 0) {
    SetStatusInfo("Reading fluidset 1 data");
    if (!bDemo_) {
      std::string D;
      E = oFluidConfig_->ReadDiagnostic(oConversation_, 0, W, D);
      if (Ok(E, W) && !D.empty()) {
        W = "A new fluidset cannot be added as fluidset 1 is not correctly configured. Please correct "
            "fluidset 1 "
            "first.\r\n\r\n" +
            D;
        bClose = true;
      }
      if (Ok(E, W)) {
        E = oFluidConfig_->ReadFluidsetWithoutLUT(oConversation_, 0, W);
        if (!Ok(E, W)) CloseNotTakenIn(ReadFailedText(0), E, W, bClose);
      }
    }
  }
  if (!bClose) ShowOnScreen();
  bool bFamilyConversion = false;
  if (Ok(E, W)) {
    Run(E, [&] {
      oFluidConfig_->CopyFluidSetData(t, tmp, W);
      KVNDataClassic::FluidSet& fs = Scratch();
      fs.lFluidNr = lFluidsetIndex_;
      fs.lFluidSetProp = 1;
      fs.dKspeed = 1;
      // The new fluidset takes a fluid from the list, a pure one, not the template's mixture.
      fs.oMix()->Clear();
      // The engine decides the family settings; a family conversion is its rule holding for the new
      // fluidset, also one whose template carried the family values already.
      bFamilyConversion = oFluidConfig_->ApplyInstrumentConversionRule(fs);
    });
    if (!Ok(E, W)) CloseNotTakenIn(CopyFailedText(t), E, W, bClose);
  }
  if (Ok(E, W)) Run(E, [&] { SetInstrumentLimits(tmp); });
  if (Ok(E, W)) {
    Run(E, [&] {
      KVNDataClassic::FluidSet& fs = Scratch();
      const KVNDataClassic::FluidSet& templateSet = Slot(t);
      if (oFluidConfig_->IsInFluidList(templateSet.sFluid)) {
        values_.sFluid = templateSet.sFluid;
        values_.dCapacity = templateSet.dCapacity;
        if (!bFamilyConversion) fs.sInfo = GetCalcInfo(fs);
      } else {
        values_.sFluid = "AiR";
        fs.sInfo = GetCalcInfo(fs);
        // The instrument then converts the new fluidset itself already in the load's calculation.
        if (bFamilyConversion) bLoading_ = false;
      }
      std::string sUnused;
      CheckConditions(tmp, sUnused, true);
    });
  }
  if (Ok(E, W)) {
    Run(E, [&] { E = CalculateFluidset(W, false, false, true); });
    Scratch().lFluidSetProp = 1;
    // The template's capacity set into the new fluidset's range was never the user's: the status
    // line says it, no box.
    bCapacityMoved_ = false;
  }
}

void frmEditFluidset::LoadExistingFluidset(std::string& E, std::string& W, bool& bClose) {
  const std::int32_t tmp = lFluidsetIndexTmp_;
  SetStatusInfo("Reading additional fluidset data");
  if (!bDemo_) {
    E = oFluidConfig_->ReadFluidsetWithoutLUT(oConversation_, lFluidsetIndex_, W);
    if (!Ok(E, W)) {
      CloseNotTakenIn(ReadFailedText(lFluidsetIndex_), E, W, bClose);
      return;
    }
    // The slot now holds what the instrument holds, whatever becomes of the edit.
    outcome_ = SlotWrite::kClean;
  }
  ShowOnScreen();
  Run(E, [&] {
    oFluidConfig_->CopyFluidSetData(lFluidsetIndex_, tmp, W);
    Scratch().lFluidNr = lFluidsetIndex_;
  });
  if (!Ok(E, W)) {
    CloseNotTakenIn(CopyFailedText(lFluidsetIndex_), E, W, bClose);
    return;
  }
  const KVNDataClassic::FluidSet& fs = Scratch();
  values_.sFluid = fs.sFluid;
  values_.dCapacity = fs.dCapacity;
  values_.sCapUnit = fs.sCapUnit;
  values_.dKspeed = fs.dKspeed;
  Run(E, [&] { SetInstrumentLimits(tmp); });
  const double dKept = values_.dCapacity;
  if (E.empty()) Run(E, [&] { E = CalculateFluidset(W, false, false, false); });
  if (Ok(E, W)) {
    const KVNDataClassic::FluidSet& own = Slot(lFluidsetIndex_);
    E = oFluidConfig_->AdjustCapMinMax(tmp, own.dCapMin, own.dCapMax, own.sCapUnit, W);
  }
  if (Ok(E, W)) {
    values_.sPrevCapUnit = values_.sCapUnit;
    Run(E, [&] { E = CalculateNewCapacities(W); });
  }
  // With no range even after the fluidset's own, OK has nothing to write: the user is told why.
  if (Ok(E, W)) W = NoRangeReason();
  std::string C;
  std::string sFollowing;
  // The properties of a fluid from the list, or of a mixture the instrument converts itself from its
  // components, are calculated again at the conditions the user gives: the instrument answers those
  // the program wrote for them as specified, which are no user's (the mixture editor's OK makes them
  // the program's too).
  Run(sFollowing, [&] {
    const KVNDataClassic::FluidSet& fs = Scratch();
    const bool bMixtureConverted = KVNDataClassic::HoldsMixture(fs) && IsInstrumentConversion(fs);
    if (!CheckConditions(tmp, C, false) &&
        (oFluidConfig_->IsInFluidList(values_.sFluid) || bMixtureConverted)) {
      Scratch().sInfo = GetCalcInfo(Scratch());
    }
  });
  // The editor opens with the capacity the fluidset holds: what the calculations of the load made of
  // it is not the user's.
  sCapacityNotice_.clear();
  bCapacityMoved_ = false;
  Run(sFollowing, [&] { KeepHeldCapacity(dKept); });
  Scratch().dKspeed = values_.dKspeed;
  if (E.empty()) E = sFollowing;
}

void frmEditFluidset::EndOfLoad(std::string E, std::string W, const std::string& F, const std::string& N,
                                bool bClose, std::int32_t t) {
  if (W.empty()) W = F;
  if (!W.empty() && bClose) W += "\r\n\r\nEditing this fluidset is not possible.";

  lblCustomer_->clear();
  if (t != lSourceFluidNr_ && Slot(t).lFluidSetProp > 1) {
    const KVNDataClassic::FluidSet& fs = Slot(t);
    lblCustomer_->setText(QString::fromStdString(
        "Original selected customer flow: " + Var2Str4GUI(fs.dCapacity) + " " + fs.sCapUnit + " " +
        std::string(automation::Trim(fs.sFluid)) + "\r\nPressure inlet: " + Var2Str4GUI(fs.dPup) +
        " bar (a), outlet: " + Var2Str4GUI(fs.dPdown) +
        " bar (a), temperature: " + Var2Str4GUI(fs.dFluidTemp) + " °C"));
  }
  lblModel_->setText(
      QString::fromStdString(ModelCaption(Instrument().sCustomerModel, Instrument().sKVNModel)));
  lblDemo_->setVisible(bDemo_);
  // The load has ended before anything opens: the controls take input from here on.
  sPendingEvent_ = "Ready";
  std::string sControls;
  Run(sControls, [&] {
    GUI_EnableControls(Ok(E, W));
    GUI_EnableConditions();
  });
  if (E.empty()) E = sControls;
  bLoading_ = false;
  SetStatusInfo("Ready");
  unsetCursor();
  if (W.empty()) W = N;
  ReportResult(W, E, bClose);
}

}  // namespace Mervane
