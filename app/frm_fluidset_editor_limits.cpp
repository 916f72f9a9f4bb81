// The fluidset editor's instrument limits, the actual-condition boxes with their live and final
// checks, "&Calculate range", and the control state after a load or a calculation.
#include "app/core/custom_fluid_rules.h"
#include "app/core/editor_texts.h"
#include "app/core/instrument_limits.h"
#include "app/core/number_texts.h"
#include "app/frm_fluidset_editor.h"
#include "app/text_box_colors.h"
#include "automation/number_mask.h"
#include "automation/regional_settings.h"

namespace Mervane {

namespace {

constexpr double kAbsoluteZeroC = -273.15;

std::string OneDecimal(double dValue) {
  return automation::FormatWithMask(dValue, "0.0", automation::RegionalSettings::User());
}

double TextValue(const QLineEdit* box) { return StrToDbl(box->text().toStdString()); }

// The box states: normal, changed (enables "&Calculate range") and refused.
constexpr int kStateNormal = 0;
constexpr int kStateChanged = 1;
constexpr int kStateRefused = 2;

// The lines that refuse conditions outside the limits, in the order the user reads them.
void AppendConditionLines(std::string& sMsg, double p, double q, double T, const InstrumentLimits& limits) {
  if (p < limits.dMinPressureBara) {
    AppendLine(sMsg, "Pressure inlet must be " + OneDecimal(limits.dMinPressureBara) + " bar (a) or above.");
  }
  if (q < 0) AppendLine(sMsg, "Pressure outlet must be above zero.");
  if (T < kAbsoluteZeroC) AppendLine(sMsg, "Temperature must be above absolute zero (-273.15 °C).");
  if (q > p) AppendLine(sMsg, "Pressure inlet must be larger than pressure outlet.");
  if (p > limits.dMaxPressureBara)
    AppendLine(sMsg, "Pressure inlet cannot exceed " + Var2Str4GUI(limits.dMaxPressureBara) + " bar (a).");
  if (T < limits.dMinTemperatureC)
    AppendLine(sMsg, "Temperature must be " + Var2Str4GUI(limits.dMinTemperatureC) + " °C or above.");
  if (T > limits.dMaxTemperatureC)
    AppendLine(sMsg, "Temperature cannot exceed " + Var2Str4GUI(limits.dMaxTemperatureC) + " °C.");
}

}  // namespace

void frmEditFluidset::SetInstrumentLimits(std::int32_t lIndex) {
  Mervane::SetInstrumentLimits(Instrument().sKVNModel, IsInstrumentConversion(Slot(lIndex)));
}

bool frmEditFluidset::HasFamilyPrefix() const { return Mervane::HasFamilyPrefix(Instrument().sKVNModel); }

bool frmEditFluidset::CheckConditions(std::int32_t lIndex, std::string& sMsg, bool bAdjust) {
  KVNDataClassic::FluidSet& fs = Slot(lIndex);
  CheckConditionLines(fs, CurrentInstrumentLimits(), sMsg, bAdjust);
  if (bAdjust) {
    if (!sMsg.empty()) {
      AppendLine(sMsg, ConditionsChangedSentence());
      ReportResult(sMsg, "", false);
      sMsg.clear();
    }
    fs.sInfo = GetCalcInfo(fs);
  }
  return !sMsg.empty();
}

void frmEditFluidset::GUI_EnableControls(bool bEnable) {
  const KVNDataClassic::FluidSet& fs = Scratch();
  const ControlState state = ControlStateFor(bEnable, fs.lFluidSetProp, Instrument().lSensorType,
                                             bMultiFluid_, HasFamilyPrefix(), IsInstrumentConversion(fs));
  if (state.bFlowInstrument && oWarning_) oWarning_->sPressUnit("bar (a)");
  cboFluid_->setEnabled(state.bFluid);
  cboUnitType_->setEnabled(state.bUnitType);
  cmdAdvanced_->setEnabled(state.bAdvanced);
  cmdEditMix_->setEnabled(state.bMixture);
  for (QWidget* control :
       std::initializer_list<QWidget*>{txtCapacity_, isldCapacity_, cboUnit_, isldKspeed_, txtKspeed_}) {
    control->setEnabled(state.bValues);
  }
  cmdOK_->setEnabled(state.bOK);
  cmdCancel_->setEnabled(state.bCancel);
  bCalcValid_ = bEnable;
}

void frmEditFluidset::SetBoxState(QLineEdit* box, int iState) {
  SetTextBoxColors(box, iState);
  if (iState == kStateChanged) cmdCalculate_->setEnabled(true);
}

bool frmEditFluidset::RefusedAsNoNumber(QLineEdit* box) {
  if (TypedNumber(box->text().toStdString())) return false;
  SetBoxState(box, kStateRefused);
  std::string sTip = NoNumberLine(ConditionQuantity(box));
  sTip.pop_back();  // the tool tips stand without a full stop
  box->setToolTip(QString::fromStdString(sTip));
  return true;
}

std::string frmEditFluidset::ConditionQuantity(const QLineEdit* box) const {
  return box == txtPup_ ? "Pressure inlet" : box == txtPdown_ ? "Pressure outlet" : "Temperature";
}

void frmEditFluidset::txtPup_Change() {
  if (!RefusedAsNoNumber(txtPup_)) {
    const InstrumentLimits& limits = CurrentInstrumentLimits();
    const double p = TextValue(txtPup_);
    if (p > limits.dMaxPressureBara || p < limits.dMinPressureBara) {
      SetBoxState(txtPup_, kStateRefused);
      txtPup_->setToolTip(QString::fromStdString(
          p > limits.dMaxPressureBara
              ? "Pressure inlet cannot exceed " + Var2Str4GUI(limits.dMaxPressureBara) + " bar (a)"
              : "Pressure inlet must be " + OneDecimal(limits.dMinPressureBara) + " bar (a) or above"));
    } else {
      SetBoxState(txtPup_, IsEqualAsDisplayed(p, Scratch().dPup) ? kStateNormal : kStateChanged);
    }
  }
  txtPdown_Change();
}

void frmEditFluidset::txtPdown_Change() {
  if (RefusedAsNoNumber(txtPdown_)) return;
  const double q = TextValue(txtPdown_);
  const double p = TextValue(txtPup_);
  if (p < q || q < 0) {
    SetBoxState(txtPdown_, kStateRefused);
    txtPdown_->setToolTip(q < 0 ? "Pressure outlet must be above zero"
                                : "Pressure outlet cannot exceed pressure inlet");
  } else {
    SetBoxState(txtPdown_, IsEqualAsDisplayed(q, Scratch().dPdown) ? kStateNormal : kStateChanged);
  }
}

void frmEditFluidset::txtTemperature_Change() {
  if (RefusedAsNoNumber(txtTemperature_)) return;
  const InstrumentLimits& limits = CurrentInstrumentLimits();
  const double T = RoundSignificant(TextValue(txtTemperature_));
  if (T > limits.dMaxTemperatureC || T < limits.dMinTemperatureC) {
    SetBoxState(txtTemperature_, kStateRefused);
    txtTemperature_->setToolTip(QString::fromStdString(
        T >= limits.dMinTemperatureC
            ? "Temperature cannot exceed " + Var2Str4GUI(limits.dMaxTemperatureC) + " °C"
            : "Minimum temperature must be " + Var2Str4GUI(limits.dMinTemperatureC) + " °C"));
  } else {
    SetBoxState(txtTemperature_, IsEqualAsDisplayed(T, Scratch().dFluidTemp) ? kStateNormal : kStateChanged);
  }
}

void frmEditFluidset::ConditionBox_LostFocus(QLineEdit* box) {
  const InstrumentLimits& limits = CurrentInstrumentLimits();
  KVNDataClassic::FluidSet& fs = Scratch();
  const double x = RoundSignificant(TextValue(box));
  const double dScratch = box == txtPup_ ? fs.dPup : box == txtPdown_ ? fs.dPdown : fs.dFluidTemp;
  const bool bNumber = TypedNumber(box->text().toStdString()).has_value();
  if (bNumber && IsEqualAsDisplayed(x, dScratch)) return;
  std::string lines;
  if (!bNumber) {
    AppendLine(lines, NoNumberLine(ConditionQuantity(box)));
  } else if (box == txtPup_) {
    if (x < limits.dMinPressureBara)
      AppendLine(lines,
                 "Pressure inlet must be " + Var2Str4GUI(limits.dMinPressureBara) + " bar (a) or above.");
    if (x > limits.dMaxPressureBara)
      AppendLine(lines, "Pressure inlet cannot exceed " + Var2Str4GUI(limits.dMaxPressureBara) + " bar (a).");
  } else if (box == txtPdown_) {
    const double p = RoundSignificant(TextValue(txtPup_));
    if (x < 0) AppendLine(lines, "Pressure outlet must be above zero.");
    if (x > p) AppendLine(lines, "Pressure inlet must be larger than pressure outlet.");
  } else {
    if (x < kAbsoluteZeroC) AppendLine(lines, "Temperature must be above absolute zero (-273.15 °C).");
    if (x < limits.dMinTemperatureC) {
      AppendLine(lines, "Temperature must be " + Var2Str4GUI(limits.dMinTemperatureC) + " °C or above.");
    }
    if (x > limits.dMaxTemperatureC) {
      AppendLine(lines, "Temperature cannot exceed " + Var2Str4GUI(limits.dMaxTemperatureC) + " °C.");
    }
  }
  if (!lines.empty()) {
    ReportResult(lines, "", false);
    box->setText(QString::fromStdString(Var2Str4GUI(dScratch)));
  } else {
    box->setText(QString::fromStdString(NormalizeNumberText(box->text().toStdString())));
    SetBoxState(box, kStateChanged);
  }
}

void frmEditFluidset::CalculateRange() {
  // A click while a bus wait handles window events would start a second calculation inside the
  // first.
  if (bBusy_) return;
  bBusy_ = true;
  std::string W;
  bool bKnownFluid = false;
  std::string E = oFluidConfig_->CheckSealingMaterialCompatibility(
      cboFluid_->currentText().toStdString(), TextValue(txtTemperature_), TextValue(txtPup_), W, bKnownFluid);
  if (E.empty() && W.empty()) ApplyConditions(W);
  if (E.empty() && W.empty()) {
    if (auto failure = automation::Attempt([&] { E = CalculateFluidset(W, false, true, true); })) {
      E = failure->Description();
    }
  }
  ReportResult(W, E, false);
  cmdCalculate_->setEnabled(false);
  bBusy_ = false;
}

void frmEditFluidset::ApplyConditions(std::string& sMsg) {
  const InstrumentLimits& limits = CurrentInstrumentLimits();
  KVNDataClassic::FluidSet& fs = Scratch();
  sMsg.clear();
  const double p = RoundSignificant(TextValue(txtPup_));
  const double q = RoundSignificant(TextValue(txtPdown_));
  const double T = RoundSignificant(TextValue(txtTemperature_));
  for (const QLineEdit* box : {txtPup_, txtPdown_, txtTemperature_}) {
    if (!TypedNumber(box->text().toStdString())) AppendLine(sMsg, NoNumberLine(ConditionQuantity(box)));
  }
  // A box that holds no number is refused as such; its 0 is neither checked nor stored.
  if (sMsg.empty()) AppendConditionLines(sMsg, p, q, T, limits);
  if (!sMsg.empty()) {
    txtPup_->setText(QString::fromStdString(Var2Str4GUI(fs.dPup)));
    txtPdown_->setText(QString::fromStdString(Var2Str4GUI(fs.dPdown)));
    txtTemperature_->setText(QString::fromStdString(Var2Str4GUI(fs.dFluidTemp)));
    cmdCalculate_->setEnabled(false);
    return;
  }
  for (QLineEdit* box : {txtPup_, txtPdown_, txtTemperature_}) SetBoxState(box, kStateNormal);
  cmdCalculate_->setEnabled(false);
  bool changed = false;
  if (!IsEqualAsDisplayed(p, fs.dPup)) {
    fs.dPup = p;
    changed = true;
  }
  if (!IsEqualAsDisplayed(q, fs.dPdown)) fs.dPdown = q;
  if (!IsEqualAsDisplayed(T, fs.dFluidTemp)) {
    fs.dFluidTemp = T;
    changed = true;
  }
  if (changed) fs.SetCapUnitType("Mass Flow", 0, fs.dFluidTemp, fs.dPup);
  std::string sInfo = sCalcMode_;
  if (!sInfo.empty()) sInfo[0] = 'N';
  fs.sInfo = sInfo;
}

}  // namespace Mervane
