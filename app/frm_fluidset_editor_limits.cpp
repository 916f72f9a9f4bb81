// The fluidset editor's instrument limits, the actual-condition boxes with their live and final
// checks, "&Calculate range", and the control state after a load or a calculation.
#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>

#include "app/core/box_refusals.h"
#include "app/core/custom_fluid_rules.h"
#include "app/core/editor_texts.h"
#include "app/core/instrument_limits.h"
#include "app/core/number_texts.h"
#include "app/fluid_temperature_limits.h"
#include "app/frm_fluidset_editor.h"
#include "app/program_info.h"
#include "app/scrolled_text_panel.h"
#include "app/text_box_colors.h"
#include "automation/prompter.h"
#include "automation/text.h"

namespace Mervane {

namespace {

// The number a condition box holds; none for a text that is no number. One with more digits than
// the fluidset keeps is refused by its box before the number is used.
std::optional<double> TypedCondition(const QLineEdit* box) { return TypedNumber(box->text().toStdString()); }

// The box states: normal, changed (enables "&Calculate range") and refused.
constexpr int kStateNormal = kBoxNormal;
constexpr int kStateChanged = kBoxChanged;
constexpr int kStateRefused = kBoxRefused;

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
  ControlState state = ControlStateFor(bEnable, fs.lFluidSetProp, Instrument().lSensorType, bMultiFluid_,
                                       HasFamilyPrefix(), IsInstrumentConversion(fs));
  // Every choice calculates or writes with the instrument: once it is given up, only Cancel is left.
  if (InstrumentGone())
    state.bFluid = state.bUnitType = state.bAdvanced = state.bMixture = state.bValues = false;
  if (state.bFlowInstrument && oWarning_) oWarning_->sPressUnit("bar (a)");
  Open(cboFluid_, state.bFluid);
  Open(cboUnitType_, state.bUnitType);
  Open(cmdAdvanced_, state.bAdvanced);
  Open(cmdEditMix_, state.bMixture);
  for (QWidget* control :
       std::initializer_list<QWidget*>{txtCapacity_, isldCapacity_, cboUnit_, isldKspeed_, txtKspeed_}) {
    Open(control, state.bValues);
  }
  Open(cmdCancel_, state.bCancel);
  bCalcValid_ = bEnable;
  UpdateOk();
}

bool frmEditFluidset::ConditionTyped(const QLineEdit* box) const {
  const auto state = aiBoxState_.find(box);
  return state != aiBoxState_.end() && state->second == kStateChanged;
}

bool frmEditFluidset::ConditionsPending() const {
  return ConditionTyped(txtPup_) || ConditionTyped(txtPdown_) || ConditionTyped(txtTemperature_);
}

bool frmEditFluidset::InstrumentGone() const { return oEngine_ && oEngine_->bInstrumentGone(); }

void frmEditFluidset::UpdateOk() {
  Open(cmdOK_, bCalcValid_ && !ConditionsPending() && !CapacityOutsideRange());
}

bool frmEditFluidset::ConditionsForCalculation(std::string& sMsg, double& dPupBara, double& dTemperatureC) {
  const KVNDataClassic::FluidSet& fs = Scratch();
  dPupBara = fs.dPup;
  dTemperatureC = fs.dFluidTemp;
  if (!ConditionsPending()) return true;
  RefuseConditions(sMsg);
  if (!sMsg.empty()) return false;
  dPupBara = *TypedCondition(txtPup_);
  dTemperatureC = *TypedCondition(txtTemperature_);
  return true;
}

// "&Calculate range" is open while a box holds a changed value: a refused value put back, or one
// typed back to what the fluidset holds, closes it again when no other box is changed. OK is closed
// meanwhile: it would write the fluidset without the conditions the boxes show. A refused box has its
// reason as tool tip, and no other box keeps one.
void frmEditFluidset::SetBoxState(QLineEdit* box, int iState, const std::string& sReason) {
  SetTextBoxColors(box, iState);
  aiBoxState_[box] = iState;
  box->setToolTip(QString::fromStdString(sReason));
  Open(cmdCalculate_, ConditionsPending() && !InstrumentGone());
  UpdateOk();
  ShowConditionsStatus();
}

// The status line says what the boxes stand at as soon as it changes, while the user still types:
// the first refused box's reason, else why OK is closed, else nothing of the boxes. A reason goes
// from the status line as its box is restored. What else the status line shows stays until then.
void frmEditFluidset::ShowConditionsStatus() {
  const std::string sSaid = ConditionsStatus();
  if (sSaid == sConditionsSaid_) return;
  sConditionsSaid_ = sSaid;
  SetStatusInfo(sSaid.empty() ? ReadyStatus() : sSaid);
}

std::string frmEditFluidset::ConditionsStatus() const {
  for (const QLineEdit* box : {txtPup_, txtPdown_, txtTemperature_}) {
    const auto state = aiBoxState_.find(box);
    if (state != aiBoxState_.end() && state->second == kStateRefused) return box->toolTip().toStdString();
  }
  return ConditionsPending() ? kCalculateRangeFirst : "";
}

std::string frmEditFluidset::ConditionQuantity(const QLineEdit* box) const {
  return box == txtPup_ ? "Pressure inlet" : box == txtPdown_ ? "Pressure outlet" : "Temperature";
}

std::vector<FluidTemperatureLimit> frmEditFluidset::ChosenFluidLimits() {
  std::vector<FluidTemperatureLimit> limits;
  // While another fluid is being chosen, the conditions are checked for it, not by the limits of
  // the fluid it replaces.
  if (!automation::EqualsNoCase(automation::Trim(cboFluid_->currentText().toStdString()),
                                automation::Trim(values_.sFluid)))
    return limits;
  if (values_.fluidLimit && values_.fluidLimit->sFluid == values_.sFluid)
    limits.push_back(*values_.fluidLimit);
  const std::optional<double> dPupBara = TypedCondition(txtPup_);
  const KVNDataClassic::FluidSet& fs = Scratch();
  // The scratch fluidset stands for the chosen fluid once the choice is taken.
  if (!dPupBara || !oEngine_ || fs.sFluid != values_.sFluid) return limits;
  const bool bKnown = aheadLimits_ && aheadLimits_->sFluid == fs.sFluid && aheadLimits_->sInfo == fs.sInfo &&
                      aheadLimits_->dPupBara == *dPupBara;
  if (!bKnown) {
    Oxal3::FluidTemperatureEnds ends;
    // Where the engine cannot tell, the instrument's limits alone bind, as for a fluid it does not know.
    if (!oEngine_->GetFluidTemperatureEnds(lFluidsetIndexTmp_, *dPupBara, ends).empty()) ends = {};
    aheadLimits_ =
        AheadLimits{fs.sFluid, fs.sInfo, *dPupBara, FluidTemperatureLimitsOf(fs.sFluid, *dPupBara, ends)};
  }
  limits.insert(limits.end(), aheadLimits_->limits.begin(), aheadLimits_->limits.end());
  return limits;
}

TypedConditions frmEditFluidset::ConditionTexts() const {
  return {txtPup_->text().toStdString(), txtPdown_->text().toStdString(),
          txtTemperature_->text().toStdString()};
}

std::string frmEditFluidset::ConditionLines(std::initializer_list<const QLineEdit*> boxes) {
  const auto has = [&](const QLineEdit* box) {
    return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
  };
  return ConditionBoxLines(ConditionTexts(), CurrentInstrumentLimits(),
                           {has(txtPup_), has(txtPdown_), has(txtTemperature_)}, ChosenFluidLimits());
}

// The live check of a box as it is typed: refused with the table's one reason, else changed unless
// it holds the fluidset's value as shown.
void frmEditFluidset::CheckConditionBox(QLineEdit* box, FluidBox which, double dHeld) {
  const std::optional<BoxReason> reason = RefusalOf(
      which, EditorConditionBoxes(ConditionTexts(), CurrentInstrumentLimits(), {}, ChosenFluidLimits()));
  if (reason) {
    SetBoxState(box, kStateRefused, reason->sToolTip);
    return;
  }
  SetBoxState(box, IsHeldAsShown(*TypedCondition(box), dHeld) ? kStateNormal : kStateChanged);
}

std::array<frmEditFluidset::ConditionBoxOf, 3> frmEditFluidset::ConditionBoxTable() const {
  using KVNDataClassic::FluidSet;
  return {{{txtPup_, kPupBox, &FluidSet::dPup},
           {txtPdown_, kPdownBox, &FluidSet::dPdown},
           {txtTemperature_, kTemperatureBox, &FluidSet::dFluidTemp}}};
}

void frmEditFluidset::ShowHeldCondition(QLineEdit* box, double dHeld) {
  asAcceptedText_.erase(box);
  box->setText(QString::fromStdString(KeptNumberText(dHeld)));
}

QString frmEditFluidset::PutBackText(const QLineEdit* box, double dHeld) const {
  const auto accepted = asAcceptedText_.find(box);
  return accepted != asAcceptedText_.end() ? accepted->second : QString::fromStdString(KeptNumberText(dHeld));
}

void frmEditFluidset::JudgeConditionBox(const ConditionBoxOf& condition) {
  CheckConditionBox(condition.box, condition.which, Scratch().*condition.dHeld);
}

void frmEditFluidset::JudgeConditionBoxes() {
  for (const ConditionBoxOf& condition : ConditionBoxTable()) JudgeConditionBox(condition);
  JudgeDiagnostic();
}

void frmEditFluidset::JudgeDiagnostic() {
  bool bAsCalculated = cboFluid_->currentText() == calculationSaid_.sFluid;
  const std::array<ConditionBoxOf, 3> table = ConditionBoxTable();
  for (std::size_t i = 0; i < table.size() && bAsCalculated; ++i) {
    const std::optional<double> typed = TypedCondition(table[i].box);
    bAsCalculated = typed && IsHeldAsShown(*typed, calculationSaid_.adConditions[i]);
  }
  // What a calculation said stands while the boxes hold what it was said of; where it said nothing,
  // once a box has changed, a box refused there has its reason shown.
  bAsCalculated = bAsCalculated && (!calculationSaid_.sText.isEmpty() || !calculationSaid_.bBoxChangedSince);
  bDiagnosticOfBoxes_ = !bAsCalculated;
  const QString sText = bAsCalculated
                            ? calculationSaid_.sText
                            : QString::fromStdString(ConditionLines({txtPup_, txtPdown_, txtTemperature_}));
  const bool bShow = !sText.isEmpty();
  lblDiagnosticBackground_->setVisible(bShow);
  scrDiagnostic_->setVisible(bShow);
  imgDiagnostic_->setVisible(bShow);
  scrDiagnostic_->SetText(sText);
}

void frmEditFluidset::ShowConditions() {
  const KVNDataClassic::FluidSet& fs = Scratch();
  // Which boxes hold a condition typed is known before any box is set: a box set judges again the
  // boxes that read it, while they still show what they showed before.
  std::vector<ConditionBoxOf> shown;
  for (const ConditionBoxOf& condition : ConditionBoxTable()) {
    if (!ConditionTyped(condition.box)) shown.push_back(condition);
  }
  for (const ConditionBoxOf& condition : shown) ShowHeldCondition(condition.box, fs.*condition.dHeld);
  if (!bLoading_) JudgeConditionBoxes();
}

void frmEditFluidset::ConditionBox_Change(FluidBox which) {
  const std::vector<FluidBox> reading = BoxesReading(which);
  for (const ConditionBoxOf& condition : ConditionBoxTable()) {
    if (condition.which == which || std::ranges::find(reading, condition.which) != reading.end())
      JudgeConditionBox(condition);
  }
  // The diagnostic box reads every condition box.
  calculationSaid_.bBoxChangedSince = true;
  JudgeDiagnostic();
}

bool frmEditFluidset::ConditionBox_LostFocus(QLineEdit* box) {
  KVNDataClassic::FluidSet& fs = Scratch();
  const double dScratch = box == txtPup_ ? fs.dPup : box == txtPdown_ ? fs.dPdown : fs.dFluidTemp;
  const std::optional<double> x = TypedCondition(box);
  if (x && TooManyDigitsTip(ConditionQuantity(box), box->text().toStdString()).empty() &&
      IsHeldAsShown(*x, dScratch)) {
    // The fluidset's own value is not refused on leaving, but one beyond a limit the fluid's
    // calculation named since keeps its box's reason shown, as does any other box still refused.
    asAcceptedText_.erase(box);
    sConditionsSaid_ = ConditionsStatus();
    SetStatusInfo(sConditionsSaid_.empty() ? ReadyStatus() : sConditionsSaid_);
    return true;
  }
  const std::string lines = ConditionLines({box});
  if (!lines.empty()) {
    // Conditions offered and taken are calculated: the box shows them, not what it took before. The
    // box took nothing typed, so OK pressed meanwhile writes nothing yet.
    if (!ReportConditionsRefusal(lines)) box->setText(PutBackText(box, dScratch));
    return false;
  }
  box->setText(QString::fromStdString(NormalizeNumberText(box->text().toStdString())));
  asAcceptedText_[box] = box->text();
  SetBoxState(box, kStateChanged);
  // A refusal of an earlier box gives way to this action; why OK is closed now is said instead.
  SetStatusInfo(kCalculateRangeFirst);
  return true;
}

std::optional<SealedOffer> frmEditFluidset::SealedOfferFor(const KVNDataClassic::FluidSet& described,
                                                           double dTemperatureC, double dPupBara) {
  const std::vector<std::string> asFluids = oFluidConfig_->SealedFluidsOf(described);
  const bool bRefused = std::ranges::any_of(asFluids, [&](const std::string& sFluid) {
    return oFluidConfig_->SealingAdviceOf(sFluid, dTemperatureC, dPupBara).has_value();
  });
  if (!bRefused) return std::nullopt;
  const InstrumentLimits limits = CurrentInstrumentLimits();
  return OfferWhereSealsWithstand(
      *oFluidConfig_, asFluids, {dTemperatureC, dPupBara},
      TypedCondition(txtPdown_).value_or(Scratch().dPdown), limits.dMinPressureBara,
      [&](const SealedChoice& offer) { return EditorRefusalAt(*oFluidConfig_, limits, described, offer); });
}

bool frmEditFluidset::ReportConditionsRefusal(const std::string& sLines) {
  const std::optional<double> dTemperatureC = TypedCondition(txtTemperature_);
  const std::optional<double> dPupBara = TypedCondition(txtPup_);
  const KVNDataClassic::FluidSet& fs = Scratch();
  // The scratch fluidset describes the fluid calculated last, while it is the one chosen.
  const bool bCalculatedFluid =
      automation::EqualsNoCase(automation::Trim(cboFluid_->currentText().toStdString()),
                               automation::Trim(values_.sFluid)) &&
      fs.sFluid == values_.sFluid;
  std::optional<SealedOffer> sealed;
  if (dTemperatureC && dPupBara && bCalculatedFluid && oFluidConfig_)
    sealed = SealedOfferFor(fs, *dTemperatureC, *dPupBara);
  if (!sealed || !sealed->offer) {
    ReportResult(sLines, "", false);
    return false;
  }
  const SealedChoice& offer = *sealed->offer;
  SetStatusInfo(sLines);
  const bool bYes =
      automation::MsgBox(sLines + "\r\n\r\nCalculate " + std::string(automation::Trim(fs.sFluid)) + " at " +
                             offer.sConditions + "?",
                         automation::msgbox::kYesNo | automation::msgbox::kExclamation,
                         kProductName) == automation::PromptAnswer::Yes;
  if (!bYes) return false;
  txtTemperature_->setText(QString::fromStdString(KeptNumberText(offer.dTemperatureC)));
  txtPup_->setText(QString::fromStdString(KeptNumberText(offer.dPupBara)));
  txtPdown_->setText(QString::fromStdString(KeptNumberText(offer.dPdownBara)));
  CalculateRange();
  return true;
}

// The conditions are checked (a box without a number, a value outside the limits) before the
// sealing materials are checked at them, and stored only when both pass.
void frmEditFluidset::CalculateRange() {
  // A click while a bus wait handles window events would start a second calculation inside the
  // first.
  if (bBusy_) return;
  bBusy_ = true;
  std::string W;
  std::string E;
  RefuseConditions(W);
  if (W.empty()) {
    bool bKnownFluid = false;
    const std::string sFluid = cboFluid_->currentText().toStdString();
    E = oFluidConfig_->CheckSeals(sFluid, *TypedCondition(txtTemperature_), *TypedCondition(txtPup_), W,
                                  bKnownFluid, KVNFluidConfigDLL::kTakenByCalculateRange);
  }
  if (E.empty() && W.empty()) ApplyConditions(W);
  if (E.empty() && W.empty()) {
    if (auto failure = automation::Attempt([&] { E = CalculateFluidset(W, false, true, true); })) {
      E = failure->Description();
    }
    ReportResult(W, E, false);
  } else {
    ReportRefusal(W, E);
  }
  cmdCalculate_->setEnabled(false);
  bBusy_ = false;
}

// Which boxes the refusal names is known before any is set: a box set judges again the boxes that
// read it. With a refusal "&Calculate range" closes until a box is typed again.
void frmEditFluidset::RefuseConditions(std::string& sMsg) {
  sMsg = ConditionLines({txtPup_, txtPdown_, txtTemperature_});
  if (sMsg.empty()) return;
  std::vector<ConditionBoxOf> refused;
  for (const ConditionBoxOf& condition : ConditionBoxTable()) {
    if (!ConditionLines({condition.box}).empty()) refused.push_back(condition);
  }
  const KVNDataClassic::FluidSet& fs = Scratch();
  for (const ConditionBoxOf& condition : refused) ShowHeldCondition(condition.box, fs.*condition.dHeld);
  cmdCalculate_->setEnabled(false);
}

void frmEditFluidset::ApplyConditions(std::string& sMsg) {
  RefuseConditions(sMsg);
  if (!sMsg.empty()) return;
  KVNDataClassic::FluidSet& fs = Scratch();
  const double p = *TypedCondition(txtPup_);
  const double q = *TypedCondition(txtPdown_);
  const double T = *TypedCondition(txtTemperature_);
  for (QLineEdit* box : {txtPup_, txtPdown_, txtTemperature_}) SetBoxState(box, kStateNormal);
  // What the boxes took becomes the fluidset's own.
  asAcceptedText_.clear();
  cmdCalculate_->setEnabled(false);
  bool changed = false;
  if (!IsHeldAsShown(p, fs.dPup)) {
    fs.dPup = p;
    changed = true;
  }
  if (!IsHeldAsShown(q, fs.dPdown)) fs.dPdown = q;
  if (!IsHeldAsShown(T, fs.dFluidTemp)) {
    fs.dFluidTemp = T;
    changed = true;
  }
  if (changed) DropActualDensity(fs);
  std::string sInfo = sCalcMode_;
  if (!sInfo.empty()) sInfo[0] = 'N';
  fs.sInfo = sInfo;
}

}  // namespace Mervane
