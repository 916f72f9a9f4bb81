// The fluidset editor's launch of the custom fluid properties dialog and the mixture editor. Both
// work on the scratch fluidset; once the user accepts, the editor's fluid list follows the name the
// dialog stored and the scratch fluidset is recalculated, with its warnings and errors reported.
#include <functional>
#include <memory>
#include <string>

#include "app/core/editor_texts.h"
#include "app/core/fluid_choice_rules.h"
#include "app/core/instrument_limits.h"
#include "app/frm_advanced.h"
#include "app/frm_edit_mix.h"
#include "app/frm_fluidset_editor.h"
#include "app/trace_frame.h"

namespace Mervane {

namespace {

constexpr const char* kFrmFluidsetEditorFluidDialogsModule = "frmEditFluidset";

// The slot index a dialog gives back when the user accepted and it wrote the scratch fluidset.
constexpr std::int32_t kAccepted = -1;

struct FluidDialogHandOver {
  std::shared_ptr<KVNDebugDLL::Application> oDebug;
  std::shared_ptr<KVNDataClassic::Data> oData;
  std::shared_ptr<FluidListPort> oFluidConfig;
  std::int32_t lFluidsetIndex = 0;
};

// Hands over in the dialogs' order (the text property, where the dialog has one, before the slot),
// shows the dialog modally and reads back the slot index it reports. A failing step is recorded
// and the next one runs; an index that could not be read back counts as not accepted.
template <typename Dialog>
std::int32_t ShowModally(Dialog& dialog, const FluidDialogHandOver& handOver, TraceFrame& frame,
                         std::string& sError, const std::function<void()>& setTextProperty) {
  frame.Step(sError, [&] { dialog.ClassInitialize(handOver.oDebug); });
  frame.Step(sError, [&] { dialog.oData(handOver.oData); });
  frame.Step(sError, [&] { dialog.oFluidConfig(handOver.oFluidConfig); });
  if (setTextProperty) frame.Step(sError, setTextProperty);
  frame.Step(sError, [&] { dialog.lFluidsetIndex(handOver.lFluidsetIndex); });
  dialog.Limits(CurrentInstrumentLimits());
  std::int32_t lIndex = handOver.lFluidsetIndex;
  frame.Step(sError, [&] { dialog.exec(); });
  frame.Step(sError, [&] { lIndex = dialog.lFluidsetIndex(); });
  return lIndex;
}

}  // namespace

void frmEditFluidset::cmdAdvanced_Click() {
  LaunchFluidDialog("cmdAdvanced_Click", [this](TraceFrame& frame, std::string& sError) {
    frmAdvanced dialog(this);
    dialog.bShowQuibro(bShowQuibro_);
    // A refused calculation leaves the fluidset with the properties of the fluid before, which are
    // not shown as the chosen fluid's, no more than the range it left.
    dialog.bPropertiesKnown(values_.bRangeKnown);
    dialog.FluidLimits(ChosenFluidLimits());
    return ShowModally(dialog, {oDebug_, oData_, oEngine_, lFluidsetIndexTmp_}, frame, sError,
                       [&] { dialog.sInfoOld(Scratch().sInfo); });
  });
}

void frmEditFluidset::cmdEditMix_Click() {
  LaunchFluidDialog("cmdEditMix_Click", [this](TraceFrame& frame, std::string& sError) {
    frmEditMix dialog(this);
    const std::int32_t lIndex =
        ShowModally(dialog, {oDebug_, oData_, oEngine_, lFluidsetIndexTmp_}, frame, sError, {});
    // A mixture is calculated from its components, as a fluid from the list: no property the user
    // gave the fluid before, nor its actual density, goes with it, nor a temperature limit a
    // calculation of the mixture before named.
    if (lIndex == kAccepted) {
      values_.fluidLimit.reset();
      frame.Step(sError, [&] {
        KVNDataClassic::FluidSet& fs = Scratch();
        DropActualDensity(fs);
        fs.sInfo = GetCalcInfo(fs);
      });
    }
    return lIndex;
  });
}

// bBusy is held from the click until the recalculation has ended, so that no choice of the editor
// runs while a dialog is open; a click while busy does nothing. Run-time errors of the hand-over or
// of the list's update are recorded by the diagnostics object and skip the recalculation.
void frmEditFluidset::LaunchFluidDialog(
    const char* sTrace, const std::function<std::int32_t(TraceFrame&, std::string&)>& showDialog) {
  TraceFrame frame(oDebug_, kFrmFluidsetEditorFluidDialogsModule, sTrace);
  if (bBusy_) return;
  // The dialog's calculation would leave the conditions typed in the editor behind.
  if (ConditionsPending()) {
    ReportResult(kCalculateRangeFirst, "", false);
    return;
  }
  bBusy_ = true;
  std::string sError;
  const std::int32_t lIndex = showDialog(frame, sError);
  if (lIndex != kAccepted) {
    bBusy_ = false;
    return;
  }
  frame.Step(sError, [&] {
    if (FluidNameChanged(values_.sFluid, Scratch().sFluid)) FollowScratchFluid();
  });
  if (sError.empty()) {
    std::string sWarning;
    frame.Step(sError, [&] { sError = CalculateFluidset(sWarning, true, true, true); });
  }
  bBusy_ = false;
}

// The list's own spelling of a listed name wins; a name the list lacks becomes the one added entry.
// The selection changes raise the fluid choice, which does nothing while the editor is busy.
void frmEditFluidset::FollowScratchFluid() {
  FluidListState state;
  for (int i = 0; i < cboFluid_->count(); ++i)
    state.asEntries.push_back(cboFluid_->itemText(i).toStdString());
  state.iFluidIndex = iFluidIndex_;
  state.iAddedFluidIndex = iAddedFluidIndex_;
  std::string sScratchFluid = Scratch().sFluid;
  const int iFormerAdded = iAddedFluidIndex_;
  const FluidListState next = FollowAcceptedFluid(state, sScratchFluid);
  bIgnoreEvents_ = true;
  struct ListenAgain {
    bool& bIgnoreEvents;
    ~ListenAgain() { bIgnoreEvents = false; }
  } listenAgain{bIgnoreEvents_};
  if (iFormerAdded >= 0 && iFormerAdded < cboFluid_->count()) cboFluid_->removeItem(iFormerAdded);
  iAddedFluidIndex_ = -1;
  iFluidIndex_ = -1;
  if (next.iAddedFluidIndex >= 0) cboFluid_->addItem(QString::fromStdString(next.sFluid));
  cboFluid_->setCurrentIndex(next.iFluidIndex);
  Scratch().sFluid = sScratchFluid;
  values_.sFluid = next.sFluid;
  iFluidIndex_ = next.iFluidIndex;
  iAddedFluidIndex_ = next.iAddedFluidIndex;
}

}  // namespace Mervane
