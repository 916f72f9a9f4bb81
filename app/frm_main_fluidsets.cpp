// The main window's fluidset list: the grid, the instrument line, the buttons' state and the
// actions Activate, Add, Remove and Edit, the capacity editor on a right click, Enter and double
// click on a row.
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <optional>
#include <utility>

#include "app/colors.h"
#include "app/core/adv_msg_box.h"
#include "app/core/adv_msg_box_layout.h"
#include "app/core/fluidset_list_rules.h"
#include "app/core/number_texts.h"
#include "app/frm_main.h"
#include "app/override_cursor.h"
#include "app/step_status.h"
#include "automation/prompter.h"
#include "automation/resume_next.h"
#include "automation/text.h"

namespace Mervane {

namespace {

constexpr const char* kFrmMainFluidsetsModule = "frmMain";
constexpr std::int32_t kRed = 0xFF;
constexpr std::int32_t kWhite = 0xFFFFFF;
// The ninth slot, shown only with the developer key ShowFluid9: always written out, never edited.
constexpr std::int32_t kNinthSlot = 8;

// Whether the list shows the values of the fluidset in slot s: one in use, and the ninth always.
bool ShowsValues(const KVNDataClassic::FluidSet& fluidset, std::int32_t s) {
  return s == kNinthSlot || HasBits(fluidset.lFluidSetProp, kFluidsetInUse);
}

// Whether the row of slot s shows a fluid: a fluidset whose values it shows, with a fluid name.
bool ShowsFluid(const KVNDataClassic::FluidSet& fluidset, std::int32_t s) {
  return ShowsValues(fluidset, s) && !automation::TrimEnd(fluidset.sFluid).empty();
}

QString Text(const std::string& sText) { return QString::fromStdString(sText); }

// A condition with every digit the fluidset keeps of it, so that the list shows what the instrument
// holds; its shorter form waits in the cell for a list whose frame has no room for them all.
void ShowCondition(QTableWidgetItem& cell, double dValue, const char* sUnit) {
  cell.setText(Text(KeptNumberText(dValue) + sUnit));
  const QString shorter = Text(Var2Str4GUI(automation::Variant(dValue)) + sUnit);
  cell.setData(kShorterTextRole, shorter == cell.text() ? QVariant() : QVariant(shorter));
  cell.setData(kAllDigitsRole, {});
}

// Where the frame has no room for every digit of every condition (the widest texts in every column),
// each condition with more digits than its shorter form shows that form, with every digit in its
// tool tip.
void ShowShorterConditions(QTableWidget& grid) {
  for (int r = 0; r < grid.rowCount(); ++r) {
    for (int c = 4; c < grid.columnCount(); ++c) {
      QTableWidgetItem* cell = grid.item(r, c);
      const QString shorter = cell->data(kShorterTextRole).toString();
      if (shorter.isEmpty()) continue;
      cell->setData(kAllDigitsRole, cell->text());
      cell->setText(shorter);
    }
  }
}

}  // namespace

std::shared_ptr<KVNDataClassic::FluidSet> frmMain::SelectedFluidset() const {
  if (!oData_ || iSelectedRow_ < 1) return nullptr;
  return oData_->aoFluidSets(iSelectedRow_ - 1);
}

std::int32_t frmMain::lActiveFluidNr() const { return oData_ ? oData_->oInstrData()->lActiveFluidNr : -1; }

std::optional<std::int32_t> frmMain::ActiveWithoutFluid() const {
  const std::int32_t lActive = lActiveFluidNr();
  if (!oData_ || lActive < 0 || lActive >= lNrOfFluidsets_ ||
      ShowsFluid(*oData_->aoFluidSets(lActive), lActive))
    return std::nullopt;
  return lActive;
}

std::optional<std::int32_t> frmMain::ActiveNotListed() const {
  const std::int32_t lActive = lActiveFluidNr();
  if (!oData_ || lActive < lNrOfFluidsets_ || !KVNDataClassic::Data::IsFluidsetIndex(lActive))
    return std::nullopt;
  return lActive;
}

void frmMain::InitFluidsetGrid() {
  const QSignalBlocker quiet(grdFluidsets_);
  lNrOfCols_ = FluidsetGrid::kCols;
  grdFluidsets_->Initialize(lNrOfFluidsets_);
  PlaceLegend();
  grdFluidsets_->clearSelection();
  iSelectedRow_ = 0;
}

// The filling's own moves never count as a selection.
void frmMain::FillFluidsetGrid() {
  const QSignalBlocker quiet(grdFluidsets_);
  for (std::size_t i = 0; i < imgLegend_.size(); ++i) {
    imgLegend_.at(i)->hide();
    lblLegend_.at(i)->hide();
  }
  grdFluidsets_->setUpdatesEnabled(false);
  std::int32_t n = 0;
  for (std::int32_t r = 1; r <= lNrOfFluidsets_; ++r) {
    const std::int32_t s = r - 1;
    const auto fluidset = oData_->aoFluidSets(s);
    const bool bShowsValues = ShowsValues(*fluidset, s);
    QTableWidgetItem* number = grdFluidsets_->item(s, 0);
    number->setText(Text(RunningNumberText(fluidset->sFluid, bShowsValues, n)));
    number->setBackground(fluidset->bDiagnosticBitPresent ? ColorFromBgr(kRed)
                                                          : grdFluidsets_->palette().button());
    number->setForeground(fluidset->bDiagnosticBitPresent ? ColorFromBgr(kWhite)
                                                          : grdFluidsets_->palette().buttonText());
    if (!bShowsValues) {
      for (int c = 1; c < lNrOfCols_; ++c) {
        QTableWidgetItem* cell = grdFluidsets_->item(s, c);
        cell->setText({});
        cell->setData(kShorterTextRole, {});
        cell->setData(kAllDigitsRole, {});
      }
      grdFluidsets_->item(s, FluidsetGrid::kFluidNameCol)->setData(kPictureRole, 0);
      continue;
    }
    // The capacity with every digit the fluidset keeps: the instrument has no other.
    grdFluidsets_->item(s, 1)->setText(Text(KeptNumberText(fluidset->dCapacity)));
    grdFluidsets_->item(s, 2)->setText(Text(fluidset->sCapUnit));
    const FluidsetKind kind = FluidsetKindOf(fluidset->lFluidSetProp);
    QTableWidgetItem* fluid = grdFluidsets_->item(s, FluidsetGrid::kFluidNameCol);
    fluid->setText(Text(fluidset->sFluid));
    fluid->setData(kPictureRole, kind.iPicture);
    for (std::size_t i = 0; i < imgLegend_.size(); ++i) {
      if (kind.iPicture == 0 || lblLegend_.at(i)->text() != Text(kind.sCaption)) continue;
      imgLegend_.at(i)->show();
      lblLegend_.at(i)->show();
    }
    ShowCondition(*grdFluidsets_->item(s, 4), fluidset->dPup, " bar (a)");
    ShowCondition(*grdFluidsets_->item(s, 5), fluidset->dPdown, " bar (a)");
    ShowCondition(*grdFluidsets_->item(s, 6), fluidset->dFluidTemp, " °C");
  }
  grdFluidsets_->FitColumnsToContent();
  if (!grdFluidsets_->FitsItsFrame()) {
    ShowShorterConditions(*grdFluidsets_);
    grdFluidsets_->FitColumnsToContent();
  }
  grdFluidsets_->setUpdatesEnabled(true);
  MarkActiveFluidset();
}

void frmMain::MarkActiveFluidset() {
  const QSignalBlocker quiet(grdFluidsets_);
  // The row of the fluidset the instrument measures with is marked whatever it holds, also where a
  // write cut short left it without a fluid to show; the list of no connected instrument (emptied
  // after the instrument was lost, say) knows no active fluidset, whatever number its data holds.
  const std::int32_t lActiveRow = bConnected_ ? lActiveFluidNr() + 1 : 0;
  for (int r = 0; r < grdFluidsets_->rowCount(); ++r) {
    for (int c = 0; c < lNrOfCols_; ++c) {
      QTableWidgetItem* cell = grdFluidsets_->item(r, c);
      const bool bNotWritten = static_cast<std::size_t>(r) < abNotWritten_.size() && abNotWritten_.at(r);
      QFont font = grdFluidsets_->font();
      font.setBold(r + 1 == lActiveRow);
      font.setItalic(bNotWritten);
      cell->setFont(font);
      QStringList tip;
      if (bNotWritten) tip << "Not written to the instrument";
      if (const QString all = cell->data(kAllDigitsRole).toString(); !all.isEmpty()) tip << all;
      cell->setToolTip(tip.join('\n'));
    }
  }
  SelectFluidsetRow();
}

void frmMain::SelectFluidsetRow() {
  if (iSelectedRow_ == 0) {
    const std::int32_t a = lActiveFluidNr();
    iSelectedRow_ = (a < 0 || a >= lNrOfFluidsets_) ? 1 : a + 1;
  }
  // Without a record the identity counts as 0, one the list does not support.
  const std::int32_t lIdentNr = oData_ ? oData_->oInstrData()->lIdentNr : 0;
  bSelectionUsable_ = IsFluidsetEnabled() || (bMultiFluid_ && !Mervane::IsUnsupportedIdentNr(lIdentNr) &&
                                              !IsInterfaceOnlyIdentNr(lIdentNr));
  {
    const QSignalBlocker quiet(grdFluidsets_);
    grdFluidsets_->selectRow(iSelectedRow_ - 1);
  }
  EnableFluidsetButtons();
}

void frmMain::EnableFluidsetButtons() {
  const bool bOn = bConnected_ && iSelectedRow_ != 0;
  cmdEdit_->setEnabled(bOn && bMRMF_ && bSelectionUsable_);
  cmdAdd_->setEnabled(bOn && bMultiFluid_ && bMRMF_);
  cmdRemove_->setEnabled(bOn && bSelectionUsable_ && bMRMF_);
  cmdActivate_->setEnabled(bOn && bSelectionUsable_);
}

void frmMain::ShowInstrumentInfo() {
  const auto instrument = oData_->oInstrData();
  lblInstrInfo_->setText(
      Text(InstrumentInfoText({instrument->sSerialNr, instrument->sDeviceType, instrument->sCustomerModel,
                               instrument->sKVNModel, instrument->sFieldbus, instrument->lFieldbusAddress})));
}

bool frmMain::IsFluidsetEnabled() const {
  const auto fluidset = SelectedFluidset();
  return fluidset && HasBits(fluidset->lFluidSetProp, kFluidsetInUse);
}

bool frmMain::IsFactorySet(const std::string& sVerb, std::string& sMessage) const {
  const auto fluidset = SelectedFluidset();
  if (!fluidset || !HasBits(fluidset->lFluidSetProp, kFluidsetFactorySet)) return false;
  sMessage = FactorySetText(sVerb);
  return true;
}

bool frmMain::ConfirmActualCalibration(const std::string& sVerb) const {
  const auto fluidset = SelectedFluidset();
  if (!fluidset || !HasBits(fluidset->lFluidSetProp, kFluidsetActualCalibration)) return true;
  const OverrideCursorGuard pointer;
  return automation::MsgBox(ActualCalibrationQuestion(sVerb),
                            automation::msgbox::kYesNo | automation::msgbox::kQuestion) ==
         automation::PromptAnswer::Yes;
}

// The user sees no values in the row of the fluidset the instrument measures with, only its mark:
// he is asked before he writes it.
bool frmMain::ConfirmWriteOfActiveWithoutFluid(std::int32_t lSlot) const {
  if (ActiveWithoutFluid() != lSlot) return true;
  const OverrideCursorGuard pointer;
  return automation::MsgBox(ActiveWithoutFluidWriteQuestion(lSlot + 1),
                            automation::msgbox::kYesNo | automation::msgbox::kQuestion |
                                automation::msgbox::kDefaultButton2) == automation::PromptAnswer::Yes;
}

bool frmMain::ConfirmCaution() {
  bKeyLock_ = true;
  std::int32_t nAnswer = kResultYes;
  if (!bSkipCaution_) {
    AdvMsgBox box;
    box.ShowWarning("Attention", kRed, kWhite);
    box.ShowCheckBox(CautionSkipLabel(sProductName()), bSkipCaution_, false);
    const OverrideCursorGuard pointer;
    nAnswer = box.Show(
        CautionText(sProductName()),
        automation::msgbox::kYesNo | automation::msgbox::kExclamation | automation::msgbox::kDefaultButton2,
        sProductName());
    bSkipCaution_ = box.bCheckBoxValue();
  }
  bKeyLock_ = false;
  return nAnswer == kResultYes;
}

void frmMain::cmdActivate_Click() {
  if (bBusy_) return;
  bBusy_ = true;
  std::optional<OverrideCursorGuard> hourglass(Qt::WaitCursor);
  std::string sWarning;
  std::string sError;
  bool bDemoDataChanged = false;
  if (!IsFluidsetEnabled()) {
    sWarning = DisabledFluidsetText(iSelectedRow_);
  } else {
    SetStatusInfo("Activating fluidset");
    const std::int32_t lSlot = iSelectedRow_ - 1;
    if (bDemo_) {
      oData_->oInstrData()->lActiveFluidNr = lSlot;
      bDemoDataChanged = true;
    } else {
      sError = oFluidConfig_->ActivateFluidset(oConversation_.get(), lSlot, sWarning);
      if (sError.empty() && sWarning.empty()) {
        std::string sDiagnostic;
        sError = oFluidConfig_->ReadDiagnostic(oConversation_.get(), lSlot, sWarning, sDiagnostic);
        if (sWarning.empty() && !sDiagnostic.empty())
          sWarning = DiagnosedProblemText(iSelectedRow_, sDiagnostic);
      }
    }
  }
  FillFluidsetGrid();
  ShowErrorAndWarning(sWarning, sError);
  if (bDemoDataChanged) ShowDemoDataChanged();
  hourglass.reset();
  bBusy_ = false;
  FollowGoneInstrument();
}

// Add looks only among the slots that Edit accepts: the ninth slot is never edited.
void frmMain::cmdAdd_Click() {
  if (bBusy_) return;
  bBusy_ = true;
  bool bFound = false;
  const std::int32_t lLastEditable = std::min(lNrOfFluidsets_, kNinthSlot);
  for (std::int32_t s = 0; s < lLastEditable && !bFound; ++s) {
    if (oData_->aoFluidSets(s)->lFluidSetProp != 0) continue;
    bFound = true;
    iSelectedRow_ = s + 1;
    SelectFluidsetRow();
  }
  bBusy_ = false;
  // The editor's report stands as Edit leaves it.
  if (bFound) {
    cmdEdit_Click();
  } else {
    ShowErrorAndWarning("There is no empty fluidset available. No fluidset can be added.", "");
  }
}

void frmMain::cmdRemove_Click() {
  if (bBusy_) return;
  auto debug = oDebug();
  const std::int32_t lID = debug->Push(kFrmMainFluidsetsModule, "cmdRemove_Click");
  bBusy_ = true;
  std::optional<OverrideCursorGuard> hourglass(Qt::WaitCursor);
  std::string sWarning;
  std::string sError;
  bool bRefresh = false;
  bool bDemoDataChanged = false;
  automation::ResumeNext steps(
      [&](const automation::RuntimeError& failure) { sError = ErrorOf(lID, failure); });
  steps.Run([&] {
    // The fluidset the instrument measures with is refused as active whatever it holds.
    const bool bActive = lActiveFluidNr() == iSelectedRow_ - 1;
    if (!IsFluidsetEnabled() && !bActive) return;
    bRefresh = true;
    bool bConfirmed = false;
    if (!IsFactorySet("removed", sWarning)) {
      if (bActive) {
        sWarning = "The active fluidset cannot be removed.";
      } else {
        bConfirmed = ConfirmActualCalibration("remove");
      }
    }
    if (!bConfirmed || !sError.empty()) return;
    constexpr const char* kRemoving = "Removing fluidset";
    if (bDemo_) {
      SetStatusInfo(kRemoving);
      SelectedFluidset()->lFluidSetProp = 0;
      bDemoDataChanged = true;
    } else {
      const StepStatus status(
          *oFluidConfig_, [this](const std::string& sShown) { SetStatusInfo(sShown); }, kRemoving);
      sError = oFluidConfig_->ClearFluidset(oConversation_.get(), iSelectedRow_ - 1, sWarning);
    }
  });
  if (bRefresh) {
    steps.Run([&] { FillFluidsetGrid(); });
    ShowErrorAndWarning(sWarning, sError);
    if (bDemoDataChanged && sError.empty()) ShowDemoDataChanged();
  }
  hourglass.reset();
  bBusy_ = false;
  debug->Pop(lID);
  FollowGoneInstrument();
}

EditorHandOver frmMain::HandOver(std::int32_t lFluidsetIndex) const {
  return {oDebug(),       oData_,     oFluidConfig_, oConversation_.get(), oWarning_.get(),
          lFluidsetIndex, sCalcMode_, bMultiFluid_,  prgStatus_,           bShowQuibro_};
}

void frmMain::cmdEdit_Click() {
  if (bBusy_ || !bSelectionUsable_ || !bMRMF_) return;
  auto debug = oDebug();
  const std::int32_t lID = debug->Push(kFrmMainFluidsetsModule, "cmdEdit_Click");
  bBusy_ = true;
  const std::int32_t lSlot = iSelectedRow_ - 1;
  if (lSlot == kNinthSlot) {
    bBusy_ = false;
    debug->Pop(lID);
    return;
  }
  // The editor's texts, which it has shown itself, and a run-time error of the window's own.
  std::string sEditorWarning;
  std::string sEditorError;
  std::string sError;
  SlotWrite outcome = SlotWrite::kNone;
  automation::ResumeNext steps(
      [&](const automation::RuntimeError& failure) { sError = ErrorOf(lID, failure); });
  steps.Run([&] {
    if (!ConfirmWriteOfActiveWithoutFluid(lSlot) || !ConfirmCaution()) return;
    bKeyLock_ = true;
    const auto failure = automation::Attempt([&] {
      auto editor = services_.dialogs->CreateFluidsetEditor(HandOver(lSlot));
      editor->ShowModal(this);
      sEditorError = editor->sError();
      sEditorWarning = editor->sWarning();
      outcome = editor->WriteOutcome();
      if (!bDemo_) MarkSlotWrite(lSlot, outcome);
    });
    bKeyLock_ = false;
    if (failure) throw *failure;
  });
  steps.Run([&] { FillFluidsetGrid(); });
  if (sError.empty()) {
    ShowStatusOf(sEditorWarning, sEditorError);
    if (bDemo_ && outcome == SlotWrite::kClean) ShowDemoDataChanged();
  } else {
    ShowErrorAndWarning("", sError);
  }
  bBusy_ = false;
  debug->Pop(lID);
  FollowGoneInstrument();
}

void frmMain::grdFluidsets_RightClick(QPoint pointInViewport) {
  auto debug = oDebug();
  const std::int32_t lID = debug->Push(kFrmMainFluidsetsModule, "grdFluidsets_MouseDown");
  bBusy_ = true;
  std::string sError;
  automation::ResumeNext steps(
      [&](const automation::RuntimeError& failure) { sError = ErrorOf(lID, failure); });
  steps.Run([&] {
    const int r = grdFluidsets_->rowAt(pointInViewport.y());
    if (r < 0 || r + 1 != iSelectedRow_ || !IsFluidsetEnabled()) return;
    auto editor = services_.dialogs->CreateCapacityEditor(HandOver(r));
    const QPoint pointer = grdFluidsets_->viewport()->mapToGlobal(pointInViewport);
    const QScreen* screen = QGuiApplication::screenAt(pointer);
    const QRect area =
        screen ? screen->availableGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
    bKeyLock_ = true;
    const auto failure = automation::Attempt([&] {
      editor->ShowModal(this,
                        CapacityEditorPlace(pointer, editor->CapacityBoxOffset(), editor->FrameSize(), area));
    });
    bKeyLock_ = false;
    if (failure) throw *failure;
    const SlotWrite outcome = editor->WriteOutcome();
    MarkSlotWrite(r, outcome);
    editor.reset();
    FillFluidsetGrid();
    if (bDemo_ && outcome == SlotWrite::kClean) ShowDemoDataChanged();
  });
  if (!sError.empty()) ShowErrorAndWarning("", sError);
  bBusy_ = false;
  debug->Pop(lID);
  FollowGoneInstrument();
}

void frmMain::MarkSlotWrite(std::int32_t lSlot, SlotWrite outcome) {
  if (outcome == SlotWrite::kNone || lSlot < 0 || static_cast<std::size_t>(lSlot) >= abNotWritten_.size())
    return;
  abNotWritten_.at(static_cast<std::size_t>(lSlot)) = outcome == SlotWrite::kNotWritten;
}

void frmMain::grdFluidsets_SelChange(int iRow) {
  if (iRow < 0) return;
  iSelectedRow_ = iRow + 1;
  SelectFluidsetRow();
  SetStatusInfo("Ready");
}

void frmMain::grdFluidsets_DblClick() {
  if (bMRMF_) cmdEdit_Click();
  SetStatusInfo("Ready");
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grdFluidsets_->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (bBusy_ || !bSelectionUsable_ || !bMRMF_) return false;
    if (mouse->button() == Qt::RightButton) {
      grdFluidsets_RightClick(mouse->position().toPoint());
      return true;
    }
    return false;
  }
  const bool bKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  if (watched == grdFluidsets_ && bKey) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool bEnter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat();
    if (!bEnter) return false;
    // Only a release whose press the grid had counts: the release of the Enter that answered a
    // box must not open the box again.
    if (event->type() == QEvent::KeyPress) {
      bEnterPressedInGrid_ = true;
      return false;
    }
    const bool bPressedHere = std::exchange(bEnterPressedInGrid_, false);
    if (bPressedHere && !bKeyLock_ && bMRMF_) cmdEdit_Click();
    return false;
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace Mervane
