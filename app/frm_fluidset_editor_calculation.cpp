// The fluidset editor's range display, calculation and writing. The calculation itself lives in
// FluidsetCalculation; the form lends it its working values and answers its window steps.
#include <QApplication>
#include <cmath>
#include <vector>

#include "app/core/capacity_range_marks.h"
#include "app/core/number_texts.h"
#include "app/frm_fluidset_editor.h"
#include "automation/runtime_error.h"

namespace Mervane {

namespace {

// The twips of the range display inside the fluid frame.
constexpr int kGaugeLeft = 240;
constexpr int kGaugeWidth = 5400;
constexpr int kGaugeHeight = 135;
constexpr int kSensorGaugeTop = 3420;
constexpr int kValveGaugeTop = 3900;
constexpr int kLinesBottom = 4500;
constexpr int kSliderTop = 4080;
constexpr int kSliderHeight = 375;
constexpr int kLimitLabelTop = 4500;
constexpr int kLimitLabelWidth = 975;
// Our gauges draw their scale across their whole width; the slider's pointer stands this far in
// from its ends.
constexpr RangeMarkMargins kMargins{0, 0, 90, 180};

std::string Shown(double dValue) { return Var2Str4GUI(automation::Variant(dValue)); }

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

void frmEditFluidset::CreateRangeControls(QWidget* frame) {
  auto* sensor = new QLabel("Sensor", frame);
  sensor->setGeometry(Twips(kGaugeLeft, kSensorGaugeTop - 240, 1800, 225));
  iGaugeSensor_ = new LinearGauge(frame);
  iGaugeSensor_->setObjectName("iGaugeSensor");
  iGaugeSensor_->setGeometry(Twips(kGaugeLeft, kSensorGaugeTop, kGaugeWidth, kGaugeHeight));
  lblValve_ = new QLabel("Valve", frame);
  lblValve_->setObjectName("lblValve");
  lblValve_->setGeometry(Twips(kGaugeLeft, kValveGaugeTop - 240, 1800, 225));
  iGaugeValve_ = new LinearGauge(frame);
  iGaugeValve_->setObjectName("iGaugeValve");
  iGaugeValve_->setGeometry(Twips(kGaugeLeft, kValveGaugeTop, kGaugeWidth, kGaugeHeight));
  lines_ = new RangeLinesOverlay(frame);
  lines_->setObjectName("lineMinMax");
  lines_->setGeometry(Twips(kGaugeLeft, kSensorGaugeTop, kGaugeWidth, kLinesBottom - kSensorGaugeTop));
  lines_->hide();
  lblCapMin_ = new QLabel(frame);
  lblCapMin_->setObjectName("lblCapMin");
  lblCapMax_ = new QLabel(frame);
  lblCapMax_->setObjectName("lblCapMax");
  for (QLabel* label : {lblCapMin_, lblCapMax_}) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setGeometry(Twips(kGaugeLeft, kLimitLabelTop, kLimitLabelWidth, 225));
    label->hide();
  }
  lblCapRange_ = new QLabel(frame);
  lblCapRange_->setObjectName("lblCapRange");
  lblCapRange_->setGeometry(Twips(kGaugeLeft, kLimitLabelTop + 270, kGaugeWidth, 225));
  lblInfo_ = new QLabel(frame);
  lblInfo_->setObjectName("lblInfo");
  lblInfo_->setGeometry(Twips(kGaugeLeft, kLimitLabelTop + 540, kGaugeWidth, 225));
  lblInfo_->setAutoFillBackground(true);
  QPalette palette = lblInfo_->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
  lblInfo_->setPalette(palette);
  lblInfo_->hide();
  isldCapacity_->raise();
}

template <typename Step>
auto frmEditFluidset::WithCalculation(Step step) {
  if (!oEngine_) {
    throw automation::RuntimeError(automation::error::kMemberNotFound, "frmEditFluidset.oFluidConfig");
  }
  EditorSession session{oEngine_.get(), oData_, oConversation_, oDebug_, lFluidsetIndex_, lSourceFluidNr_};
  FluidsetCalculation calculation(std::move(session), *this);
  calculation.values = {sFluid_,  sCapUnit_,   sPrevCapUnit_, dCapacity_, dCapMin_,  dCapMax_,
                        dKspeed_, dSensorMin_, dSensorMax_,   dValveMin_, dValveMax_};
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
  const EditorValues& v = oCalculation_->values;
  sFluid_ = v.sFluid;
  sCapUnit_ = v.sCapUnit;
  sPrevCapUnit_ = v.sPrevCapUnit;
  dCapacity_ = v.dCapacity;
  dCapMin_ = v.dCapMin;
  dCapMax_ = v.dCapMax;
  dKspeed_ = v.dKspeed;
  dSensorMin_ = v.dSensorMin;
  dSensorMax_ = v.dSensorMax;
  dValveMin_ = v.dValveMin;
  dValveMax_ = v.dValveMax;
  bFullWrite_ = oCalculation_->bFullWrite;
}

std::string frmEditFluidset::CalculateFluidset(std::string& sWarning, bool bReport, bool bShowRanges,
                                               bool bFullWriteRequest) {
  return WithCalculation([&](FluidsetCalculation& calculation) {
    return calculation.CalculateFluidset(sWarning, bReport, bShowRanges, bFullWriteRequest);
  });
}

std::string frmEditFluidset::CalculateNewCapacities(std::string& sWarning) {
  return WithCalculation(
      [&](FluidsetCalculation& calculation) { return calculation.CalculateNewCapacities(sWarning); });
}

void frmEditFluidset::RestoreCapacity(double dCapacity) {
  WithCalculation([&](FluidsetCalculation& calculation) { calculation.RestoreCapacity(dCapacity); });
}

std::string frmEditFluidset::GetCalcInfo(const KVNDataClassic::FluidSet& fs) {
  return Mervane::GetCalcInfo(fs, sCalcMode_);
}

bool frmEditFluidset::IsInstrumentConversion(const KVNDataClassic::FluidSet& fs) {
  return Mervane::IsInstrumentConversion(fs);
}

bool frmEditFluidset::IsController(const KVNDataClassic::InstrData& instrData) {
  return Mervane::IsController(instrData);
}

void frmEditFluidset::BeginBusy(bool bCalculation) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (bCalculation) GUI_DisableAll();
}

void frmEditFluidset::EndBusy() { QApplication::restoreOverrideCursor(); }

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
  const std::string sUnit = TrimRight(sCapUnit_);
  iGaugeSensor_->SetScale(scale.dMin, scale.dMax);
  iGaugeSensor_->SetRange(dSensorMin, dSensorMax);
  iGaugeSensor_->setToolTip(
      QString::fromStdString("Sensor: " + Shown(dSensorMin) + " - " + Shown(dSensorMax) + " " + sUnit));
  iGaugeValve_->SetScale(scale.dMin, scale.dMax);
  iGaugeValve_->SetRange(dValveMin, dValveMax);
  iGaugeValve_->setToolTip(
      QString::fromStdString("Valve: " + Shown(dValveMin) + " - " + Shown(dValveMax) + " " + sUnit));
  iGaugeValve_->setVisible(bController);
  lblValve_->setVisible(bController);
}

void frmEditFluidset::GUI_ShowRanges(const std::string& sDiagnostic) {
  // Each step runs even when one before it failed; nothing is reported.
  std::string sText = sDiagnostic;
  const auto step = [](auto&& statement) { (void)automation::Attempt(statement); };
  step([&] { GUI_FillRangeGauges(dSensorMin_, dSensorMax_, dValveMin_, dValveMax_, true); });
  const RangeLimitTexts limits = RangeLimitsText(dCapacity_, dCapMin_, dCapMax_);
  if (limits.bValid) {
    step([&] {
      bIgnoreEvents_ = true;
      isldCapacity_->SetRange(dCapMin_, dCapMax_);
      bIgnoreEvents_ = false;
      txtCapacity_->setText(QString::fromStdString(Shown(dCapacity_)));
      isldCapacity_->SetPosition(dCapacity_);
    });
  }
  step([&] {
    lblCapMin_->setText(QString::fromStdString(limits.sMin));
    lblCapMax_->setText(QString::fromStdString(limits.sMax));
    lblCapRange_->setText(QString::fromStdString(RangeCaption(limits, sCapUnit_, sFluid_)));
    txtCapacity_->setToolTip(QString::fromStdString(CapacityToolTip(limits, sCapUnit_)));
  });
  step([&] {
    iGaugeSensor_->SetPosition(iGaugeSensor_->dScaleMin());
    iGaugeValve_->SetPosition(iGaugeValve_->dScaleMin());
  });
  step([&] {
    const QRect gaugeRect = iGaugeSensor_->geometry();
    const double dpi = logicalDpiY();
    const auto twips = [&](int pixels) { return pixels * 1440.0 / dpi; };
    const RangeGauge gauge{twips(gaugeRect.left()), twips(gaugeRect.width()), iGaugeSensor_->dScaleMin(),
                           iGaugeSensor_->dScaleMax()};
    const auto marks = PlaceRangeMarks(dCapMin_, dCapMax_, gauge, kLimitLabelWidth, kMargins);
    const std::vector<QWidget*> markWidgets{lines_, isldCapacity_, lblCapMin_, lblCapMax_};
    if (!marks) {
      for (QWidget* widget : markWidgets) widget->hide();
      sText = NoRangeAdvice(sText, IsController(Instrument()),
                            {dSensorMin_, dSensorMax_, dValveMin_, dValveMax_});
      return;
    }
    const auto px = [&](double dTwips) { return static_cast<int>(std::lround(dTwips * dpi / 1440.0)); };
    lines_->SetLines(px(marks->dLineMinTwips) - lines_->x(), px(marks->dLineMaxTwips) - lines_->x());
    isldCapacity_->setGeometry(px(marks->dSliderLeftTwips), Twips(0, kSliderTop, 0, 0).top(),
                               px(marks->dSliderWidthTwips), Twips(0, 0, 0, kSliderHeight).height());
    lblCapMin_->move(px(marks->dLabelMinLeftTwips), lblCapMin_->y());
    lblCapMax_->move(px(marks->dLabelMaxLeftTwips), lblCapMax_->y());
    for (QWidget* widget : markWidgets) widget->show();
  });
  step([&] { GUI_ShowInfo(GetAccuracyHint()); });
  step([&] { ShowDiagnostic(sText); });
  step([&] {
    const auto& scratch = Scratch();
    txtPup_->setText(QString::fromStdString(Shown(scratch.dPup)));
    txtPdown_->setText(QString::fromStdString(Shown(scratch.dPdown)));
    txtTemperature_->setText(QString::fromStdString(Shown(scratch.dFluidTemp)));
  });
  step([&] { cmdCalculate_->setEnabled(false); });
  step([&] { GUI_EnableConditions(); });
}

void frmEditFluidset::GUI_ShowInfo(const std::string& sInfo) {
  lblInfo_->setText(QString::fromStdString(sInfo));
  lblInfo_->setVisible(!sInfo.empty());
}

std::string frmEditFluidset::GetAccuracyHint() {
  return AccuracyHint(Instrument().sKVNModel, IsInstrumentConversion(Slot(lFluidsetIndex_)), dCapacity_,
                      dSensorMin_, dSensorMax_);
}

void frmEditFluidset::WriteChanges() {
  if (bBusy_) return;
  bBusy_ = true;
  const auto result = WithCalculation(
      [&](FluidsetCalculation& calculation) { return calculation.WriteChanges(bCalcValid_); });
  sError_ = result.sError;
  sWarning_ = result.sWarning;
  bBusy_ = false;
  done(QDialog::Accepted);
}

}  // namespace Mervane
