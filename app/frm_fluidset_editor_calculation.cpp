// The fluidset editor's range display, calculation and writing. The calculation itself lives in
// FluidsetCalculation; the form lends it its working values and answers its window steps.
#include <QApplication>
#include <algorithm>
#include <vector>

#include "app/core/capacity_edit.h"
#include "app/core/capacity_range_marks.h"
#include "app/core/editor_texts.h"
#include "app/core/number_texts.h"
#include "app/core/twips.h"
#include "app/frm_fluidset_editor.h"
#include "app/status_progress.h"
#include "app/text_box_colors.h"
#include "app/wrapped_label.h"
#include "automation/runtime_error.h"
#include "automation/text.h"

namespace Mervane {

namespace {

// The twips of the range display in the right column of the fluid frame.
constexpr int kGaugeLeft = 6000;
constexpr int kGaugeWidth = 5415;
constexpr int kGaugeHeight = 135;
constexpr int kGaugeLabelHeight = 225;
constexpr int kSensorGaugeTop = 960;
constexpr int kValveGaugeTop = 1560;
constexpr int kLinesTop = 960;
constexpr int kLinesBottom = 2700;
constexpr int kSliderTop = 2520;
constexpr int kSliderHeight = 615;
constexpr int kLimitLabelTop = 3120;
// The limits show every digit a capacity is set with there ("2.62937E-2"): ten characters.
constexpr int kLimitLabelWidth = 1215;
constexpr int kCaptionTop = 3480;
constexpr int kCaptionWidth = 5295;
// A caption one line does not hold ("6.72816E-3 - 3.70048E-1 ln/min C4H10 #1") wraps and starts
// right under the limits, so that it and the hint strip under it still end above the diagnostic
// box.
constexpr int kWrappedCaptionTop = kLimitLabelTop + kGaugeLabelHeight + 15;
// The accuracy hint takes two lines.
constexpr int kInfoTop = 3720;
constexpr int kInfoHeight = 420;
// The limit lines may stand on the gauge's ends; their overlay reaches past them by the slider's
// own overhang.
constexpr int kLinesOverhang = 180;

// Our gauges draw their scale across their whole width, so the lines need no margin there; the
// slider is widened by its pointer's inset at each end, so that its pointer stands on the lines at
// its minimum and maximum (90 and 180 twips at 96 dots per inch).
RangeMarkMargins RangeMargins(double dLogicalDpi) {
  const double dInset = PixelsToTwips(DoubleSlider::kPointerInset, dLogicalDpi);
  return {0, 0, dInset, 2 * dInset};
}

}  // namespace

void frmEditFluidset::CreateRangeControls(QWidget* frame) {
  auto* sensor = new QLabel("Sensor", frame);
  sensor->setGeometry(Twips(kGaugeLeft, kSensorGaugeTop - kGaugeLabelHeight - 15, 1800, kGaugeLabelHeight));
  iGaugeSensor_ = new LinearGauge(frame);
  iGaugeSensor_->setObjectName("iGaugeSensor");
  iGaugeSensor_->setGeometry(Twips(kGaugeLeft, kSensorGaugeTop, kGaugeWidth, kGaugeHeight));
  lblValve_ = new QLabel("Valve", frame);
  lblValve_->setObjectName("lblValve");
  lblValve_->setGeometry(Twips(kGaugeLeft, kValveGaugeTop - kGaugeLabelHeight - 15, 1800, kGaugeLabelHeight));
  iGaugeValve_ = new LinearGauge(frame);
  iGaugeValve_->setObjectName("iGaugeValve");
  iGaugeValve_->setGeometry(Twips(kGaugeLeft, kValveGaugeTop, kGaugeWidth, kGaugeHeight));
  lines_ = new RangeLinesOverlay(frame);
  lines_->setObjectName("lineMinMax");
  lines_->setGeometry(Twips(kGaugeLeft - kLinesOverhang, kLinesTop, kGaugeWidth + 2 * kLinesOverhang,
                            kLinesBottom - kLinesTop));
  lines_->hide();
  lblCapMin_ = new QLabel(frame);
  lblCapMin_->setObjectName("lblCapMin");
  lblCapMax_ = new QLabel(frame);
  lblCapMax_->setObjectName("lblCapMax");
  for (QLabel* label : {lblCapMin_, lblCapMax_}) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(Twips(kGaugeLeft, kLimitLabelTop, kLimitLabelWidth, kGaugeLabelHeight));
    label->hide();
  }
  lblCapRange_ = new WrappedLabel(frame);
  lblCapRange_->setObjectName("lblCapRange");
  lblCapRange_->setGeometry(Twips(kGaugeLeft, kCaptionTop, kCaptionWidth, kGaugeLabelHeight));
  lblCapRange_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblInfo_ = new WrappedLabel(frame);
  lblInfo_->setObjectName("lblInfo");
  lblInfo_->setGeometry(Twips(kGaugeLeft, kInfoTop, kCaptionWidth, kInfoHeight));
  lblInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblInfo_->setAutoFillBackground(true);
  QPalette palette = lblInfo_->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
  lblInfo_->setPalette(palette);
  lblInfo_->hide();
  isldCapacity_->setGeometry(Twips(kGaugeLeft, kSliderTop, kGaugeWidth, kSliderHeight));
  isldCapacity_->raise();
}

void frmEditFluidset::PlaceRangeCaption() {
  const QRect line = Twips(kGaugeLeft, kCaptionTop, kCaptionWidth, kGaugeLabelHeight);
  const int iNeeded = lblCapRange_->heightForWidth(line.width());
  QRect caption = line;
  if (iNeeded > line.height()) {
    caption.moveTop(Twips(0, kWrappedCaptionTop, 0, 0).top());
    caption.setHeight(iNeeded);
  }
  lblCapRange_->setGeometry(caption);
  const int iInfoTop = Twips(0, kInfoTop, 0, 0).top();
  lblInfo_->move(lblInfo_->x(), std::max(iInfoTop, caption.bottom() + 1));
}

template <typename Step>
auto frmEditFluidset::WithCalculation(Step step) {
  if (!oEngine_) {
    throw automation::RuntimeError(automation::error::kMemberNotFound, "frmEditFluidset.oFluidConfig");
  }
  EditorSession session{oEngine_.get(), oData_, oConversation_, oDebug_, lFluidsetIndex_, lSourceFluidNr_};
  FluidsetCalculation calculation(std::move(session), *this);
  calculation.values = values_;
  calculation.bLoading = bLoading_;
  calculation.bFullWrite = bFullWrite_;
  oCalculation_ = &calculation;
  struct Release {
    frmEditFluidset& form;
    ~Release() {
      form.PullValues();
      form.oCalculation_ = nullptr;
    }
  } release{*this};
  return step(calculation);
}

void frmEditFluidset::PullValues() {
  if (!oCalculation_) return;
  values_ = oCalculation_->values;
  if (!oCalculation_->sCapacityNotice.empty()) {
    sCapacityNotice_ = oCalculation_->sCapacityNotice;
    bCapacityMoved_ = oCalculation_->bCapacityMoved;
    oCalculation_->sCapacityNotice.clear();
    oCalculation_->bCapacityMoved = false;
  }
  bFullWrite_ = oCalculation_->bFullWrite;
  if (oCalculation_->bInstrumentFluidsetUnknown) outcome_ = SlotWrite::kNotWritten;
}

std::string frmEditFluidset::CalculateFluidset(std::string& sWarning, bool bReport, bool bShowRanges,
                                               bool bFullWriteRequest) {
  // The limits known ahead were asked for the fluidset before: a mixture given since keeps the name
  // and the letters, not the limits.
  aheadLimits_.reset();
  // While it runs, the boxes show the conditions being calculated and their verdict for the fluid
  // being calculated, not for the one before.
  if (!bLoading_) ShowConditions();
  return WithCalculation([&](FluidsetCalculation& calculation) {
    return calculation.CalculateFluidset(sWarning, bReport, bShowRanges, bFullWriteRequest);
  });
}

std::string frmEditFluidset::CalculateNewCapacities(std::string& sWarning, bool bChosenUnit) {
  return WithCalculation([&](FluidsetCalculation& calculation) {
    return calculation.CalculateNewCapacities(sWarning, bChosenUnit);
  });
}

void frmEditFluidset::RestoreCapacity(double dCapacity) {
  WithCalculation([&](FluidsetCalculation& calculation) { calculation.RestoreCapacity(dCapacity); });
}

std::string frmEditFluidset::NoRangeReason() {
  return WithCalculation([](FluidsetCalculation& calculation) { return calculation.NoRangeReason(); });
}

// A held capacity the range holds by the digits shown is kept (one a hair beyond an end it shows is
// that end); one outside stays as held and marked, and OK writes none outside.
void frmEditFluidset::KeepHeldCapacity(double dHeld) {
  const CapacityRange range{values_.dCapMin, values_.dCapMax};
  const bool bOutside = values_.bRangeKnown && IsCapacityRange(range) && OutsideRange(dHeld, range);
  if (!bOutside) {
    RestoreCapacity(dHeld);
    return;
  }
  values_.dCapacity = dHeld;
  Scratch().dCapacity = dHeld;
  sCapacityNotice_ =
      HeldCapacityOutsideNotice(dHeld, range, values_.sCapUnit, values_.sFluid, OkOutsideRange::kClosed);
  bCapacityMoved_ = false;
}

bool frmEditFluidset::CapacityOutsideRange() const {
  const CapacityRange range{values_.dCapMin, values_.dCapMax};
  return values_.bRangeKnown && IsCapacityRange(range) && OutsideRange(values_.dCapacity, range);
}

void frmEditFluidset::MarkCapacity() {
  const CapacityRange range{values_.dCapMin, values_.dCapMax};
  const bool bOutside = CapacityOutsideRange();
  SetTextBoxColors(txtCapacity_, bOutside ? kBoxRefused : kBoxNormal);
  std::string sTip;
  if (bOutside) {
    sTip = HeldCapacityOutsideNotice(values_.dCapacity, range, values_.sCapUnit, values_.sFluid,
                                     OkOutsideRange::kClosed);
  } else if (values_.bRangeKnown) {
    sTip = CapacityToolTip(RangeLimitsText(values_.dCapacity, values_.dCapMin, values_.dCapMax),
                           values_.sCapUnit);
  }
  txtCapacity_->setToolTip(QString::fromStdString(sTip));
  UpdateOk();
}

std::string frmEditFluidset::GetCalcInfo(const KVNDataClassic::FluidSet& fs) {
  return Mervane::GetCalcInfo(fs, sCalcMode_);
}

void frmEditFluidset::BeginBusy(EditorWork work) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (work == EditorWork::kCalculation) GUI_DisableAll();
  if (work == EditorWork::kWholeWrite && oProgress_) oProgress_->Busy();
}

void frmEditFluidset::EndBusy() {
  if (oProgress_) oProgress_->Idle();
  QApplication::restoreOverrideCursor();
}

std::string frmEditFluidset::CheckActualConditions(std::string& sWarning) {
  CheckConditions(lFluidsetIndexTmp_, sWarning, false);
  return "";
}

void frmEditFluidset::SetCalculationValid(bool bValid) {
  PullValues();
  GUI_EnableControls(bValid);
}

void frmEditFluidset::ShowRanges(const std::string& sDiagnostic) {
  PullValues();
  GUI_ShowRanges(sDiagnostic);
}

void frmEditFluidset::ShowControllerSpeed() {
  PullValues();
  GUI_ShowSpeed();
}

void frmEditFluidset::Report(const std::string& sWarning, const std::string& sError) {
  ReportResult(sWarning, sError, false);
}

void frmEditFluidset::GUI_FillRangeGauges(double dSensorMin, double dSensorMax, double dValveMin,
                                          double dValveMax, bool bStretchForValve) {
  const bool bController = IsController(Instrument());
  const GaugeScale scale =
      RangeGaugeScale(dSensorMin, dSensorMax, dValveMin, dValveMax, bStretchForValve && bController);
  const std::string sUnit(automation::TrimEnd(values_.sCapUnit));
  iGaugeSensor_->SetScale(scale.dMin, scale.dMax);
  iGaugeValve_->SetScale(scale.dMin, scale.dMax);
  // After a refused calculation the engine still reports the ranges it last calculated, another
  // fluid's or other conditions': they are kept for the advice but not drawn as if they held.
  if (values_.bRangeKnown) {
    iGaugeSensor_->SetRange(dSensorMin, dSensorMax);
    iGaugeValve_->SetRange(dValveMin, dValveMax);
  } else {
    iGaugeSensor_->ClearRange();
    iGaugeValve_->ClearRange();
  }
  const auto tip = [&](const char* sName, double dMin, double dMax) {
    if (!values_.bRangeKnown) return QString();
    return QString::fromStdString(std::string(sName) + Var2Str4GUI(dMin) + " - " + Var2Str4GUI(dMax) + " " +
                                  sUnit);
  };
  iGaugeSensor_->setToolTip(tip("Sensor: ", dSensorMin, dSensorMax));
  iGaugeValve_->setToolTip(tip("Valve: ", dValveMin, dValveMax));
  iGaugeValve_->setVisible(bController);
  lblValve_->setVisible(bController);
}

void frmEditFluidset::GUI_ShowRanges(const std::string& sDiagnostic) {
  // Each step runs even when one before it failed; nothing is reported.
  std::string sText = sDiagnostic;
  const auto step = [](auto&& statement) { (void)automation::Attempt(statement); };
  step([&] {
    GUI_FillRangeGauges(values_.dSensorMin, values_.dSensorMax, values_.dValveMin, values_.dValveMax, true);
  });
  // Without a range of the working fluid the caption and the limits stay empty.
  const RangeLimitTexts limits = values_.bRangeKnown
                                     ? RangeLimitsText(values_.dCapacity, values_.dCapMin, values_.dCapMax)
                                     : RangeLimitTexts{};
  if (limits.bValid) {
    step([&] {
      bIgnoreEvents_ = true;
      isldCapacity_->SetRange(values_.dCapMin, values_.dCapMax);
      isldCapacity_->SetSteps((values_.dCapMax - values_.dCapMin) / 20,
                              (values_.dCapMax - values_.dCapMin) / 5);
      bIgnoreEvents_ = false;
      txtCapacity_->setText(QString::fromStdString(KeptNumberText(values_.dCapacity)));
      isldCapacity_->SetPosition(values_.dCapacity);
    });
  } else if (values_.bRangeKnown) {
    // A calculation that held but left no capacity range still gave a capacity, the one OK writes:
    // the box shows it rather than what it held before.
    step([&] { txtCapacity_->setText(QString::fromStdString(KeptNumberText(values_.dCapacity))); });
  }
  step([&] {
    lblCapMin_->setText(QString::fromStdString(limits.sMin));
    lblCapMax_->setText(QString::fromStdString(limits.sMax));
    const bool bRange = values_.bRangeKnown;
    lblCapRange_->setText(
        bRange ? QString::fromStdString(RangeCaption(limits, values_.sCapUnit, values_.sFluid)) : QString());
    PlaceRangeCaption();
  });
  step([&] {
    iGaugeSensor_->SetPosition(iGaugeSensor_->dScaleMin());
    iGaugeValve_->SetPosition(iGaugeValve_->dScaleMin());
  });
  step([&] {
    const double dpi = logicalDpiY();
    const RangeGauge gauge{kGaugeLeft, kGaugeWidth, iGaugeSensor_->dScaleMin(), iGaugeSensor_->dScaleMax()};
    const auto marks =
        PlaceRangeMarks(values_.dCapMin, values_.dCapMax, gauge, kLimitLabelWidth, RangeMargins(dpi));
    const std::vector<QWidget*> markWidgets{lines_, isldCapacity_, lblCapMin_, lblCapMax_};
    // After a refused calculation no capacity range is marked as if it held.
    if (!marks || !values_.bRangeKnown) {
      for (QWidget* widget : markWidgets) widget->hide();
      sText = NoRangeAdvice(sText, IsController(Instrument()),
                            {values_.dSensorMin, values_.dSensorMax, values_.dValveMin, values_.dValveMax});
      return;
    }
    const auto px = [&](double dTwips) { return TwipsToPixels(dTwips, dpi); };
    lines_->SetLines(px(marks->dLineMinTwips) - lines_->x(), px(marks->dLineMaxTwips) - lines_->x());
    isldCapacity_->setGeometry(px(marks->dSliderLeftTwips), Twips(0, kSliderTop, 0, 0).top(),
                               px(marks->dSliderWidthTwips), Twips(0, 0, 0, kSliderHeight).height());
    lblCapMin_->move(px(marks->dLabelMinLeftTwips), lblCapMin_->y());
    lblCapMax_->move(px(marks->dLabelMaxLeftTwips), lblCapMax_->y());
    for (QWidget* widget : markWidgets) widget->show();
  });
  step([&] { GUI_ShowInfo(GetAccuracyHint()); });
  step([&] { ShowDiagnostic(sText); });
  // A condition typed and not calculated with yet stays as typed: only a calculation or its
  // refusal takes it. What the boxes hold is judged by the fluid this calculation was for, refused
  // or not, also where their texts stay as they were.
  step([&] { ShowConditions(); });
  step([&] { Open(cmdCalculate_, ConditionsPending() && !InstrumentGone()); });
  step([&] { GUI_EnableConditions(); });
  step([&] { MarkCapacity(); });
}

void frmEditFluidset::GUI_ShowInfo(const std::string& sInfo) {
  lblInfo_->setText(QString::fromStdString(sInfo));
  lblInfo_->setVisible(!sInfo.empty());
}

// The hint is about where the capacity lies in the range shown: where none is shown (a refused
// calculation, ranges that leave no capacity) it has nothing to point at.
std::string frmEditFluidset::GetAccuracyHint() {
  if (isldCapacity_->isHidden()) return "";
  return AccuracyHint(Instrument().sKVNModel, IsInstrumentConversion(Slot(lFluidsetIndex_)),
                      values_.dCapacity, values_.dSensorMin, values_.dSensorMax);
}

void frmEditFluidset::WriteChanges() {
  if (bBusy_) return;
  // The boxes' rules hold on OK too, also where OK runs while a box still has the focus. What a box
  // refused or set itself is said, and the window stays open showing what the next OK writes.
  bool bTaken = true;
  if (txtCapacity_->hasFocus()) bTaken = txtCapacity_LostFocus();
  if (txtKspeed_->hasFocus()) bTaken = txtKspeed_LostFocus();
  for (QLineEdit* box : {txtPup_, txtPdown_, txtTemperature_}) {
    if (box->hasFocus()) bTaken = ConditionBox_LostFocus(box);
  }
  if (!bTaken) return;
  // OK writes what the window shows: no condition the calculation did not use, no capacity outside
  // the range shown.
  if (ConditionsPending()) {
    ReportResult(kCalculateRangeFirst, "", false);
    return;
  }
  if (bCalcValid_ && CapacityOutsideRange()) {
    ReportResult(txtCapacity_->toolTip().toStdString(), "", false);
    return;
  }
  bBusy_ = true;
  const auto result = WithCalculation(
      [&](FluidsetCalculation& calculation) { return calculation.WriteChanges(bCalcValid_); });
  sError_ = result.sError;
  sWarning_ = result.sWarning;
  if (result.slot != SlotWrite::kNone) outcome_ = result.slot;
  bBusy_ = false;
  done(QDialog::Accepted);
}

}  // namespace Mervane
