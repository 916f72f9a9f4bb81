#include "app/frm_edit_capacity.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "app/core/capacity_range_marks.h"
#include "app/core/demo_data.h"
#include "app/core/number_texts.h"
#include "app/core/report_texts.h"
#include "app/core/twips.h"
#include "app/lost_focus.h"
#include "app/override_cursor.h"
#include "app/program_info.h"
#include "app/text_box_colors.h"
#include "app/trace_frame.h"
#include "app/wrapped_label.h"
#include "automation/product_versions.h"
#include "automation/prompter.h"
#include "automation/runtime_error.h"

namespace Mervane {

namespace {

constexpr const char* kFrmEditCapacityModule = "frmEditCapacity";
constexpr const char* kCapacityToolTip = "The full scale capacity of the fluidset";

// The window's controls in twips, as the dialog was drawn.
struct TwipsRect {
  double dLeft, dTop, dWidth, dHeight;
};
// The range stands in a line of its own above the box, with every digit the box judges by.
constexpr TwipsRect kClientTwips{0, 0, 4335, 1575};
constexpr TwipsRect kRangeLabelTwips{120, 120, 4095, 435};
constexpr TwipsRect kCaptionLabelTwips{120, 660, 1740, 255};
constexpr TwipsRect kCapacityBoxTwips{1920, 600, 1095, 315};
constexpr TwipsRect kUnitLabelTwips{3120, 660, 1095, 255};
constexpr TwipsRect kOkTwips{1920, 1080, 1095, 375};
constexpr TwipsRect kCancelTwips{3120, 1080, 1095, 375};
// Beside its text a title bar holds the close button, the window's icon and a margin at either end,
// each about as wide as the bar is high.
constexpr int kTitleBarPartsBesideText = 4;

// The width a title bar needs to show the window's caption whole.
int CaptionWidthPx(const QWidget& window) {
  const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  return title.horizontalAdvance(window.windowTitle()) +
         kTitleBarPartsBesideText * window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
}

}  // namespace

frmEditCapacity::frmEditCapacity(EditorHandOver handOver)
    : QDialog(nullptr, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      handOver_(std::move(handOver)) {
  if (handOver_.oDebug) lClassID_ = handOver_.oDebug->LogClassInit("frmEdCa");
  setWindowTitle("Edit full scale capacity");
  setModal(true);
  LayOut();
  Load();
}

frmEditCapacity::~frmEditCapacity() {
  if (handOver_.oDebug) automation::Attempt([&] { handOver_.oDebug->LogClassTerm(lClassID_); });
}

void frmEditCapacity::LayOut() {
  lblRange_ = new WrappedLabel(this);
  lblRange_->setObjectName("lblRange");
  lblRange_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblCaption_ = new QLabel("Full scale capacity:", this);
  txtCapacity_ = new QLineEdit(this);
  txtCapacity_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  txtCapacity_->setToolTip(kCapacityToolTip);
  txtCapacity_->installEventFilter(this);
  lblUnit_ = new QLabel(this);
  cmdOK_ = new QPushButton("OK", this);
  cmdOK_->setToolTip("Write new full scale capacity to the instrument");
  cmdCancel_ = new QPushButton("Cancel", this);
  cmdCancel_->setToolTip("Cancel changes");
  // Enter presses OK, which checks the box as leaving it does, or the button that has the focus.
  cmdOK_->setDefault(true);
  setTabOrder(txtCapacity_, cmdOK_);
  setTabOrder(cmdOK_, cmdCancel_);
  QObject::connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  QObject::connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
  leaving_.ForCancel(cmdCancel_, this);
}

// The window as drawn, widened where its caption needs more room (as far as the screen allows): the
// range's line spans the width, the label of the box stays under its start, and the box with its
// unit and the buttons keep to the right edge.
void frmEditCapacity::FitToCaption() {
  const double dpi = logicalDpiY();
  const int iDrawnPx = TwipsToPixels(kClientTwips.dWidth, dpi);
  const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
  const int iScreenPx = shownOn ? shownOn->availableGeometry().width() : iDrawnPx;
  const int iWidthPx = std::max(iDrawnPx, std::min(CaptionWidthPx(*this), iScreenPx));
  const int iWiderPx = iWidthPx - iDrawnPx;
  const auto place = [dpi](QWidget* widget, TwipsRect r, int iShiftPx, int iLongerPx) {
    widget->setGeometry(TwipsToPixels(r.dLeft, dpi) + iShiftPx, TwipsToPixels(r.dTop, dpi),
                        TwipsToPixels(r.dWidth, dpi) + iLongerPx, TwipsToPixels(r.dHeight, dpi));
  };
  place(lblRange_, kRangeLabelTwips, 0, iWiderPx);
  place(lblCaption_, kCaptionLabelTwips, 0, 0);
  for (const auto& [widget, twips] : {std::pair<QWidget*, TwipsRect>{txtCapacity_, kCapacityBoxTwips},
                                      {lblUnit_, kUnitLabelTwips},
                                      {cmdOK_, kOkTwips},
                                      {cmdCancel_, kCancelTwips}})
    place(widget, twips, iWiderPx, 0);
  setFixedSize(iWidthPx, TwipsToPixels(kClientTwips.dHeight, dpi));
}

void frmEditCapacity::Load() {
  const auto& data = handOver_.oData;
  bDemo_ = data->oInstrData()->sSerialNr == kDemoSerialNr;
  const auto fluidSet = data->aoFluidSets(handOver_.lFluidsetIndex);
  sCapUnit_ = fluidSet->sCapUnit;
  dCapacity_ = fluidSet->dCapacity;
  dHeldCapacity_ = fluidSet->dCapacity;
  range_ = {fluidSet->dCapMin, fluidSet->dCapMax};
  setWindowTitle(QString::fromStdString(
      CapacityEditorCaption(handOver_.lFluidsetIndex, range_, sCapUnit_, fluidSet->sFluid)));
  FitToCaption();
  lblRange_->setText(QString::fromStdString(RangeCaption(
      RangeLimitsText(dCapacity_, range_.dCapMin, range_.dCapMax), sCapUnit_, fluidSet->sFluid)));
  lblUnit_->setText(QString::fromStdString(sCapUnit_));
  txtCapacity_->setText(QString::fromStdString(KeptNumberText(dCapacity_)));
  MarkCapacity(fluidSet->sFluid);
}

// A held capacity outside the range is shown as held and marked: OK sets it into the range, as it
// does a typed one, and writes it with the next OK.
void frmEditCapacity::MarkCapacity(const std::string& sFluid) {
  const bool bOutside = IsCapacityRange(range_) && OutsideRange(dCapacity_, range_);
  SetTextBoxColors(txtCapacity_, bOutside ? kBoxRefused : kBoxNormal);
  txtCapacity_->setToolTip(
      QString::fromStdString(bOutside ? HeldCapacityOutsideNotice(dCapacity_, range_, sCapUnit_, sFluid,
                                                                  OkOutsideRange::kSetsTheNearerEnd)
                                      : std::string(kCapacityToolTip)));
}

QSize frmEditCapacity::FrameSize() const { return frameGeometry().size().expandedTo(size()); }

QPoint frmEditCapacity::CapacityBoxOffset() const {
  return txtCapacity_->geometry().topLeft() + (geometry().topLeft() - frameGeometry().topLeft());
}

void frmEditCapacity::ShowModal(QWidget* owner, QPoint topLeft) {
  setParent(owner, windowFlags());
  move(topLeft);
  txtCapacity_->setFocus();
  exec();
}

bool frmEditCapacity::eventFilter(QObject* watched, QEvent* event) {
  if (leaving_.Due(watched, event) == txtCapacity_) LeaveCapacityBox();
  return QDialog::eventFilter(watched, event);
}

// The box says what it did with what was typed: the last capacity back for a text that is no
// number, the range's nearer end for a number outside it, each with its message.
bool frmEditCapacity::LeaveCapacityBox() {
  const LeftNumber left =
      LeaveHeldCapacityBox(txtCapacity_->text().toStdString(), dCapacity_, dHeldCapacity_, range_, sCapUnit_);
  dCapacity_ = left.dValue;
  if (txtCapacity_->text().toStdString() != left.sText)
    txtCapacity_->setText(QString::fromStdString(left.sText));
  MarkCapacity(handOver_.oData->aoFluidSets(handOver_.lFluidsetIndex)->sFluid);
  if (left.sMessage.empty()) return true;
  ReportResult(left.sMessage, "", false);
  return false;
}

void frmEditCapacity::cmdOK_Click() {
  // The box's rules hold on OK too, also where OK runs without the box losing the focus first (Enter,
  // or OK at once on a held capacity outside the range). OK writes only what the dialog showed when
  // it was pressed: a text refused or a number set into the range is said, and the dialog stays
  // open with the box showing what the next OK writes.
  if (!LeaveCapacityBox()) return;
  sCapUnit_ = lblUnit_->text().toStdString();
  const auto fluidSet = handOver_.oData->aoFluidSets(handOver_.lFluidsetIndex);
  if (CapacityChanged(dCapacity_, sCapUnit_, fluidSet->dCapacity, fluidSet->sCapUnit)) {
    fluidSet->sCapUnit = sCapUnit_;
    fluidSet->dCapacity = dCapacity_;
    Apply();
  }
  accept();
}

void frmEditCapacity::Apply() {
  std::string sWarning;
  std::string sError;
  {
    const OverrideCursorGuard hourglass(Qt::WaitCursor);
    sError = WriteCapacities(sWarning);
  }
  ReportResult(sWarning, sError, false);
}

std::string frmEditCapacity::WriteCapacities(std::string& sWarning) {
  TraceFrame frame(handOver_.oDebug, kFrmEditCapacityModule, "WriteCapacities");
  sWarning.clear();
  std::string sError;
  // The demonstration data have no instrument behind them: the slot holds what was stored.
  if (!bDemo_) {
    frame.Step(sError, [&] {
      sError = handOver_.oFluidConfig->WriteFluidsetBasic(handOver_.oConversation, handOver_.lFluidsetIndex,
                                                          sWarning);
    });
  }
  outcome_ = SlotWriteAfter(sError.empty() && sWarning.empty(),
                            !bDemo_ && handOver_.oFluidConfig->bRefusedWriteReadBack());
  return sError;
}

void frmEditCapacity::ReportResult(std::string sWarning, std::string sError, bool bFatal) {
  automation::Attempt([&] {
    if (handOver_.oWarning && handOver_.oFluidConfig)
      RenderReportTexts(*handOver_.oWarning, handOver_.oFluidConfig->oKVNFluid(), sWarning, sError);
  });
  const EditorReport report = EditorReportOf(sWarning, sError, bFatal);
  if (report.sMessage.empty()) return;
  const OverrideCursorGuard pointer;
  automation::MsgBox(report.sMessage, report.lStyle | automation::msgbox::kOkOnly,
                     std::string(automation::ProductVersionOf(kProductName).sProductName));
}

}  // namespace Mervane
