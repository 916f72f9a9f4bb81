/*
 * Edits the mixture of one fluidset: the rows of fluids with their fractions, the fraction type,
 * and the temperature and pressure that volume fractions refer to. The first showEvent loads the
 * stored mixture; from then on a change in a box, a list or the chosen option ends in
 * DetermineControlsState, which reruns the checks, words the reasons and opens or closes OK. The
 * dialog works on a draft of the fluidset, and only OK hands it back. OK checks the seals once
 * more, may take over the conditions they allow, and writes through WriteMixture, which also fills
 * the trial copies used to judge such conditions.
 */
#include "app/frm_edit_mix.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/core/custom_fluid_rules.h"
#include "app/core/editor_texts.h"
#include "app/core/instrument_limits.h"
#include "app/core/number_texts.h"
#include "app/lost_focus.h"
#include "app/on_screen.h"
#include "app/program_info.h"
#include "app/sealed_offer.h"
#include "app/text_box_colors.h"
#include "app/trace_frame.h"
#include "app/wrapped_label.h"
#include "automation/conversions.h"
#include "automation/prompter.h"
#include "automation/text.h"
#include "datamodel/fluid_set_copy.h"
#include "datamodel/fluid_set_mixture.h"
#include "datamodel/mix.h"
#include "datamodel/mix_component.h"

namespace Mervane {

namespace {

constexpr const char* kFrmEditMixModule = "frmEditMix";

// A number in a box, with every digit the fluidset keeps of it.
QString KeptShown(double dValue) { return QString::fromStdString(KeptNumberText(dValue)); }

// Cuts spaces from the end only, so "Argon  " becomes "Argon" while leading blanks and tabs stay.
// The result is a view into the caller's text and must not outlive it.
std::string_view WithoutTrailingBlanks(std::string_view sText) {
  while (!sText.empty() && sText.back() == ' ') sText.remove_suffix(1);
  return sText;
}

}  // namespace

frmEditMix::frmEditMix(QWidget* owner) : QDialog(owner) {
  setWindowTitle("Mixture components");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  CreateControls();
  SetTabOrder();
}

frmEditMix::~frmEditMix() {
  // The number logged here is the one ClassInitialize received, so without a debug object neither
  // end is logged.
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
}

void frmEditMix::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  // The member is set before the frame is built, because the frame traces through it; the
  // parameter is empty after the move and must not be used below.
  oDebug_ = std::move(oDebug);
  TraceFrame frame(oDebug_, kFrmEditMixModule, "ClassInitialize");
  frame.Step([&] { lClassID_ = oDebug_ ? oDebug_->LogClassInit("frmEditMix") : 0; });
}

void frmEditMix::CreateControls() {
  auto* fraFraction = new QGroupBox("Fraction type", this);
  auto* fractionLayout = new QGridLayout(fraFraction);
  const char* asCaptions[] = {"Volume % @", "Mass %", "Mole %"};
  for (std::size_t i = 0; i < optFracType_.size(); ++i) {
    optFracType_[i] = new QRadioButton(asCaptions[i], fraFraction);
    // The types count from 1 in the order of the captions: index 1, "Mass %", is type 2.
    // FractionTypeOption and WriteMixture subtract the 1 again, so captions, type values and
    // stored numbers must keep the same order.
    const auto type = static_cast<MixFractionType>(i + 1);
    connect(optFracType_[i], &QRadioButton::toggled, this, [this, type](bool bChecked) {
      // Choosing another option toggles two buttons, the one going off and the one coming on; only
      // the latter sets the type.
      if (bChecked) optFracType_Click(type);
    });
  }
  txtTemperature_ = new QLineEdit(fraFraction);
  txtPressure_ = new QLineEdit(fraFraction);
  txtTemperature_->setFixedWidth(70);
  txtPressure_->setFixedWidth(70);
  // Seen when ShowConditions leaves the boxes empty because the fluidset holds no volume
  // conditions.
  txtTemperature_->setPlaceholderText(kNotSetText);
  txtPressure_->setPlaceholderText(kNotSetText);
  auto* conditions = new QHBoxLayout;
  conditions->addWidget(txtTemperature_);
  conditions->addWidget(new QLabel("°C", fraFraction));
  conditions->addWidget(txtPressure_);
  conditions->addWidget(new QLabel("bar (a)", fraFraction));
  fractionLayout->addWidget(optFracType_[0], 0, 0);
  fractionLayout->addLayout(conditions, 0, 1);
  fractionLayout->addWidget(optFracType_[1], 1, 0);
  fractionLayout->addWidget(optFracType_[2], 2, 0);
  connect(txtTemperature_, &QLineEdit::textChanged, this, [this] { DetermineControlsState(); });
  connect(txtPressure_, &QLineEdit::textChanged, this, [this] { DetermineControlsState(); });

  // The dialog's own words on what keeps OK closed are red: the rows' and its line below them.
  const auto redText = [](QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label->setPalette(palette);
  };
  auto* fraFluid = new QGroupBox("Components", this);
  auto* fluidLayout = new QGridLayout(fraFluid);
  fluidLayout->addWidget(new QLabel("Fraction (%)", fraFluid), 0, 0);
  fluidLayout->addWidget(new QLabel("Fluid", fraFluid), 0, 1);
  for (int i = 0; i < kMixtureRows; ++i) {
    const auto row = static_cast<std::size_t>(i);
    txtFraction_[row] = new QLineEdit(fraFluid);
    txtFraction_[row]->setAlignment(Qt::AlignRight);
    txtFraction_[row]->setFixedWidth(90);
    // The filter lets the dialog notice when a fraction box is left, which is when a typed zero is
    // removed; doing that while typing would make 0.5 impossible to enter.
    txtFraction_[row]->installEventFilter(this);
    cboFluid_[row] = new QComboBox(fraFluid);
    cboFluid_[row]->setToolTip("Select a fluid");
    cboFluid_[row]->setMinimumWidth(160);
    // What a row's refusal says wraps on a line of its own under the row, within the dialog's width,
    // rather than widen the dialog beside the fluid; without a text the line takes no room.
    lblName_[row] = new WrappedLabel(fraFluid);
    lblName_[row]->hide();
    redText(lblName_[row]);
    fluidLayout->addWidget(txtFraction_[row], 2 * i + 1, 0);
    fluidLayout->addWidget(cboFluid_[row], 2 * i + 1, 1);
    fluidLayout->addWidget(lblName_[row], 2 * i + 2, 0, 1, 2);
    connect(txtFraction_[row], &QLineEdit::textChanged, this, [this] { FractionOrFluidChanged(); });
    connect(cboFluid_[row], &QComboBox::currentIndexChanged, this, [this] { FractionOrFluidChanged(); });
  }
  lblTotal_ = new QLabel(fraFluid);
  lblTotal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  fluidLayout->addWidget(lblTotal_, 2 * kMixtureRows + 1, 0);
  lblReason_ = new WrappedLabel(fraFluid);
  lblReason_->setObjectName("lblReason");
  redText(lblReason_);
  fluidLayout->addWidget(lblReason_, 2 * kMixtureRows + 2, 0, 1, 2);

  cmdClear_ = new QPushButton("Clear mixture", this);
  cmdOK_ = new QPushButton("OK", this);
  cmdCancel_ = new QPushButton("Cancel", this);
  // Enter presses OK, or the button that has the focus.
  cmdOK_->setDefault(true);
  connect(cmdClear_, &QPushButton::clicked, this, [this] { ClearMixture(); });
  connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  leaving_.ForCancel(cmdCancel_, this);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdClear_);
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fraFraction);
  layout->addWidget(fraFluid);
  layout->addLayout(buttons);
  // The dialog keeps to its layout's size hint, so it grows when a row's refusal or a reason
  // appears and shrinks again when it goes; the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmEditMix::SetTabOrder() {
  QWidget* previous = optFracType_[0];
  // Links each widget behind the one before it, so the order of the calls below is the tab order.
  // The two condition boxes come straight after the volume option they belong to, ahead of the
  // other types.
  const auto next = [&](QWidget* widget) {
    setTabOrder(previous, widget);
    previous = widget;
  };
  next(txtTemperature_);
  next(txtPressure_);
  next(optFracType_[1]);
  next(optFracType_[2]);
  for (int i = 0; i < kMixtureRows; ++i) {
    next(FractionBox(i));
    next(FluidList(i));
  }
  next(cmdClear_);
  next(cmdOK_);
  next(cmdCancel_);
}

QRadioButton* frmEditMix::FractionTypeOption(MixFractionType type) const {
  // The type must be one of the three offered; a value below 1 would wrap the index far beyond the
  // array.
  return optFracType_[static_cast<std::size_t>(type) - 1];
}

std::shared_ptr<KVNDataClassic::FluidSet> frmEditMix::FluidSet() {
  // The draft is made at the first call, from the data and index set by then, and kept for later
  // calls, so what OK changes in it is still there when it is handed back. The result can be null,
  // which callers check.
  if (!draft_) draft_.emplace(oData_, lFluidsetIndex_);
  return draft_->FluidSet();
}

std::shared_ptr<KVNDataClassic::Mix> frmEditMix::StoredMix() {
  const auto fs = FluidSet();
  return fs ? fs->oMix() : nullptr;
}

void frmEditMix::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (bLoaded_) return;
  // Set before loading, since DetermineControlsState does nothing while it is false and Form_Load
  // relies on it for the first state of OK. A later show keeps what the user has entered.
  bLoaded_ = true;
  KeepWhollyOnScreen(*this);
  Form_Load();
}

bool frmEditMix::eventFilter(QObject* watched, QEvent* event) {
  if (QObject* left = leaving_.Due(watched, event)) {
    for (int i = 0; i < kMixtureRows; ++i) {
      // Events that leave no fraction box do nothing here, and the base class gets the event in
      // either case.
      if (left == FractionBox(i)) txtFraction_LostFocus(i);
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmEditMix::Form_Load() {
  TraceFrame frame(oDebug_, kFrmEditMixModule, "Form_Load");
  // Clearing comes first, so that the boxes have defined contents even where the steps below end
  // early for want of data or a stored mixture.
  ClearMixture();
  frame.Step([&] {
    std::vector<std::string> asFluids;
    std::vector<std::string> asRemoved;
    std::string sWarning;
    // This return ends only the step, not Form_Load: without a fluid list the lists stay empty,
    // and the stored mixture is still shown below.
    if (!oFluidConfig_ || !oData_) return;
    const std::string sError =
        oFluidConfig_->GetListFluid(oData_->oInstrData()->lSensorType, asFluids, sWarning, asRemoved);
    if (!sError.empty() || !sWarning.empty()) return;
    // The lists must be filled before ShowStoredMixture, which chooses a row's fluid by finding
    // its name among the items.
    for (QComboBox* combo : cboFluid_) FillFluidCombo(combo, asFluids);
  });
  frame.Step([&] { ShowStoredMixture(); });
}

void frmEditMix::FillFluidCombo(QComboBox* combo, const std::vector<std::string>& asFluids) {
  TraceFrame frame(oDebug_, kFrmEditMixModule, "FillFluidCombo");
  // The first item added to an empty list becomes the current one and would run the change
  // handling with a fluid nobody chose. The signals stay blocked until the index is back at -1,
  // which means no fluid.
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const std::string& sFluid : asFluids) combo->addItem(QString::fromStdString(sFluid));
  combo->setCurrentIndex(-1);
}

void frmEditMix::ShowStoredMixture() {
  const auto fs = FluidSet();
  const auto mix = StoredMix();
  if (!mix) return;
  double dTemperature = mix->dMixVolumeTemperature;
  double dPressure = mix->dMixVolumePressure;
  const std::int32_t lCount = mix->lMixComponentCount();
  if (lCount <= 0) {
    // A fluidset without a mixture holds no volume conditions (a cleared mixture says -1 °C and
    // -1 bar (a)): a new mixture starts at the fluidset's own conditions.
    dTemperature = fs->dFluidTemp;
    dPressure = fs->dPup;
  } else if (IsEqualAsDisplayed(dTemperature, 0) && IsEqualAsDisplayed(dPressure, 0)) {
    // Stored conditions that both read as zero get the default pressure, as a pressure of 0 bar
    // (a) is no reference for a volume; the temperature stays at 0 °C.
    dPressure = kDefaultVolumePressureBara;
  }
  ShowConditions(dTemperature, dPressure);
  // Without components there is no stored fraction type to show either, so the option is left as
  // it stands.
  if (lCount <= 0) return;
  const std::int32_t lType = mix->lMixFractionType;
  if (lType >= 0 && lType < static_cast<std::int32_t>(optFracType_.size())) {
    // The stored type counts from 0 and indexes the options directly: 2 checks "Mole %", whose
    // toggle then sets the type to 3. A number outside the options checks none.
    optFracType_[static_cast<std::size_t>(lType)]->setChecked(true);
  }
  for (std::int32_t i = 0; i < lCount && i < kMixtureRows; ++i) {
    const auto component = mix->aoMixComponent(i);
    if (!component) continue;
    const std::string sName = component->sMixComponentFluidName;
    const double dFraction = component->dMixComponentFraction;
    // A component without a name or fraction leaves its row blank; those after it keep their own
    // places and do not move up.
    if (sName.empty() || dFraction == 0) continue;
    // The box shows per cent while the exact fraction is kept beside it: 0.25 is shown as 25 and
    // read back as 0.25 until the text is edited. Dividing the shown number by 100 again could
    // differ in the last digits.
    shownNumbers_.Show(FractionBox(i), KeptShown(100 * dFraction), dFraction);
    QComboBox* combo = FluidList(i);
    for (int item = 0; item < combo->count(); ++item) {
      // Compared without regard to case or blanks at the stored name's end. A fluid the list does
      // not hold leaves the row with its fraction and no fluid chosen.
      if (automation::EqualsNoCase(combo->itemText(item).toStdString(), WithoutTrailingBlanks(sName))) {
        combo->setCurrentIndex(item);
        break;
      }
    }
  }
}

void frmEditMix::ShowCondition(QLineEdit* box, double dValue) {
  shownNumbers_.Show(box, KeptShown(dValue), dValue);
}

void frmEditMix::ShowConditions(double dTemperature, double dPressure) {
  // The conditions the dialog opened with are the ones a box counts as changed against.
  dOpenedTemperature_ = dTemperature;
  dOpenedPressure_ = dPressure;
  if (AreVolumeConditionsSet(dTemperature, dPressure)) {
    ShowCondition(txtTemperature_, dTemperature);
    ShowCondition(txtPressure_, dPressure);
    return;
  }
  // KeptShown as a number, the cleared record's -1 would read as -1 °C at -1 bar (a).
  txtTemperature_->clear();
  txtPressure_->clear();
}

double frmEditMix::ConditionValue(QLineEdit* box, double dFallback) const {
  // A box still showing the number it was given returns that number exactly; only an edited text
  // is parsed, and one that holds no number gives the fallback.
  if (const auto dKept = shownNumbers_.Kept(box)) return *dKept;
  return TypedNumber(box->text().toStdString()).value_or(dFallback);
}

void frmEditMix::optFracType_Click(MixFractionType type) {
  TraceFrame frame(oDebug_, kFrmEditMixModule, "optFracType_Click");
  lFracType_ = type;
  DetermineControlsState();
}

MixtureRows frmEditMix::Rows() const {
  MixtureRows rows;
  for (int i = 0; i < kMixtureRows; ++i) {
    const auto row = static_cast<std::size_t>(i);
    // Each row carries its text, its fluid and, for an untouched box, the exact fraction. All
    // checks and the writing read rows through here, so they judge and write the same values.
    rows[row] = {FractionBox(i)->text().toStdString(), FluidList(i)->currentText().toStdString(),
                 shownNumbers_.Kept(FractionBox(i))};
  }
  return rows;
}

// Each fraction box at fault is marked with its own reason; the total's colour follows the sealing
// check as well (DetermineControlsState).
void frmEditMix::FractionOrFluidChanged() {
  TraceFrame frame(oDebug_, kFrmEditMixModule, "CalcTotalFraction");
  // One reading of the rows serves the total and each row's mark, so both describe the same state.
  const MixtureRows rows = Rows();
  lblTotal_->setText(QString::fromStdString(TotalFractionText(CalcTotalFraction(rows))));
  for (int i = 0; i < kMixtureRows; ++i) {
    const ConditionCheck check = CheckFraction(rows[static_cast<std::size_t>(i)]);
    SetTextBoxColors(FractionBox(i), check.iColorState);
    FractionBox(i)->setToolTip(QString::fromStdString(check.sToolTip));
  }
  DetermineControlsState();
}

void frmEditMix::txtFraction_LostFocus(int iRow) {
  TraceFrame frame(oDebug_, kFrmEditMixModule, "txtFraction_LostFocus");
  // A text that holds no number yields no value, which is not equal to 0.0: "0" is cleared, while
  // "abc" stays in the box with its mark for the user to correct.
  if (TypedNumber(FractionBox(iRow)->text().toStdString()) == 0.0) {
    FractionBox(iRow)->clear();
    NameLabel(iRow)->clear();
  }
  DetermineControlsState();
}

void frmEditMix::ClearMixture() {
  TraceFrame frame(oDebug_, kFrmEditMixModule, "ClearMixture");
  for (int i = 0; i < kMixtureRows; ++i) {
    NameLabel(i)->clear();
    FractionBox(i)->clear();
  }
  // The conditions go to 0 °C and the default pressure. The chosen fluids and the fraction type
  // are not touched here.
  ShowCondition(txtTemperature_, 0);
  ShowCondition(txtPressure_, kDefaultVolumePressureBara);
  // Needed although the calls above signal their changes: clearing a box that is already empty
  // signals nothing, and the state must be right then too.
  DetermineControlsState();
}

void frmEditMix::DetermineControlsState() {
  // Boxes being filled or changed before the first show end up here too; nothing is judged until
  // the dialog is loaded.
  if (!bLoaded_) return;
  TraceFrame frame(oDebug_, kFrmEditMixModule, "DetermineControlsState");
  const MixtureRows rows = Rows();
  const VolumeConditionChecks conditions = CheckVolumeFractionConditions();
  const bool bConditions = conditions.temperature.bValid && conditions.pressure.bValid;
  const SealingCheck sealing = CheckSealingMaterialCompatibility();
  const std::string sNoType = FractionTypeRefusal(lFracType_);
  // OK needs a fraction type, valid rows and conditions, and a sealing result the mixture rules
  // accept. The whole sealing result is passed, so a refusal that comes with an offer can be told
  // from one without.
  cmdOK_->setEnabled(sNoType.empty() && IsMixtureAcceptable(rows, bConditions, sealing));
  std::string sReasons = sNoType;
  AppendLine(sReasons, MixtureRefusalLines(rows, conditions.temperature, conditions.pressure, sealing));
  lblReason_->setText(QString::fromStdString(sReasons).replace("\r\n", "\n"));
  ShowTotalRefusal(ComponentsRefusal(rows, sealing));
  // The row the sealing check refused says so beside its fluid.
  for (int i = 0; i < kMixtureRows; ++i) {
    // The refused row is below 0 when the seals refuse nothing; it then matches no row, and all
    // refusal lines are emptied and hidden.
    NameLabel(i)->setText(i == sealing.iRow ? QString::fromStdString(SealingRowText(sealing)) : QString());
    NameLabel(i)->setVisible(i == sealing.iRow);
  }
  const MixtureControlsState state = ControlsStateFor(lFracType_, rows);
  txtTemperature_->setEnabled(state.bConditionsEnabled);
  txtPressure_->setEnabled(state.bConditionsEnabled);
  for (int i = 0; i < kMixtureRows; ++i) {
    FractionBox(i)->setEnabled(state.abRowEnabled[static_cast<std::size_t>(i)]);
    FluidList(i)->setEnabled(state.abRowEnabled[static_cast<std::size_t>(i)]);
  }
  // The message comes over a dialog that already shows the total, the reasons and the row at fault.
  ShowMessage(sealing.sWarning, sealing.sError);
}

// The total is red, with the reason as its tool tip, whenever the components make no mixture OK
// may write: also where the sum alone reads 100 %, and while the sealing check refuses a fluid.
void frmEditMix::ShowTotalRefusal(const std::string& sRefusal) {
  lblTotal_->setToolTip(QString::fromStdString(sRefusal).replace("\r\n", "\n"));
  QPalette palette = lblTotal_->palette();
  palette.setColor(QPalette::WindowText, sRefusal.empty()
                                             ? QApplication::palette().color(QPalette::WindowText)
                                             : QColor(255, 0, 0));
  lblTotal_->setPalette(palette);
}

frmEditMix::VolumeConditionChecks frmEditMix::CheckVolumeFractionConditions() {
  TraceFrame frame(oDebug_, kFrmEditMixModule, "CheckVolumeFractionConditions");
  const ConditionCheck pressure =
      CheckVolumeFractionPressure(lFracType_, txtPressure_->text().toStdString(), dOpenedPressure_, limits_);
  const ConditionCheck temperature = CheckVolumeFractionTemperature(
      lFracType_, txtTemperature_->text().toStdString(), dOpenedTemperature_, limits_);
  SetTextBoxColors(txtPressure_, pressure.iColorState);
  txtPressure_->setToolTip(QString::fromStdString(pressure.sToolTip));
  SetTextBoxColors(txtTemperature_, temperature.iColorState);
  txtTemperature_->setToolTip(QString::fromStdString(temperature.sToolTip));
  // The order must match the result's fields, temperature first, although the pressure is checked
  // first above.
  return {temperature, pressure};
}

// The fluidset's conditions are those the editor calculated with: the editor's boxes judge what is
// typed there by the fluid still chosen, which may take none of the conditions the seals withstand a
// component at. So where the seals withstand every component at other conditions, OK offers the
// mixture at those in one step.
SealingCheck frmEditMix::CheckSealingMaterialCompatibility() {
  TraceFrame frame(oDebug_, kFrmEditMixModule, "CheckSealingMaterialCompatibility");
  SealingCheck sealing;
  const auto fs = FluidSet();
  if (!oFluidConfig_ || !fs) return sealing;
  std::vector<std::string> asFluids;
  for (int i = 0; i < kMixtureRows; ++i) {
    const std::string sFluid = FluidList(i)->currentText().toStdString();
    if (sFluid.empty()) continue;
    // Collected even after a refusal, because an offer has to suit all chosen fluids and not just
    // the refused one. A fluid counts as soon as it is chosen, also without a fraction.
    asFluids.push_back(sFluid);
    // The first refused row is the one reported; later fluids are no longer checked, so its
    // warning is not overwritten.
    if (sealing.iRow >= 0) continue;
    bool bKnownFluid = false;
    frame.Step([&] {
      sealing.sError = oFluidConfig_->CheckSealingMaterialCompatibility(
          sFluid, fs->dFluidTemp, fs->dPup, sealing.sWarning, bKnownFluid,
          KVNFluidConfigDLL::SealedFluid::kMixtureComponent);
    });
    if (sealing.sWarning.empty() && sealing.sError.empty()) continue;
    sealing.iRow = i;
    sealing.sFluid = sFluid;
  }
  // With no refusal there is nothing to advise on, and an error means the check itself gave no
  // usable answer, so no conditions are sought.
  if (sealing.iRow < 0 || !sealing.sError.empty()) return sealing;
  frame.Step([&] {
    const auto advice = oFluidConfig_->SealingAdviceOf(sealing.sFluid, fs->dFluidTemp, fs->dPup);
    // Without advice the warning stands alone, with neither a limit nor an offer.
    if (!advice) return;
    // Conditions the fluidset editor then refuses to calculate the mixture at are no advice: where
    // it would, the dialog says why and offers a lower inlet pressure it calculates the mixture at.
    const auto withstood = OfferWhereSealsWithstand(
        *oFluidConfig_, asFluids, {fs->dFluidTemp, fs->dPup}, fs->dPdown, limits_.dMinPressureBara,
        [&](const SealedChoice& offer) { return EditorRefusalAt(offer); });
    // The search may end with a reason and no offer, so the two are taken over separately and the
    // text below handles each combination.
    if (withstood) sealing.offer = withstood->offer;
    const std::string sRefusedThere = withstood ? withstood->sRefusedThere : std::string();
    const std::string sOffer =
        sealing.offer ? "OK gives the mixture at " + sealing.offer->sConditions + "." : "";
    // Four cases, in order: advice without a set of conditions gives just its own text; no common
    // conditions asks for other components; conditions the editor accepts are offered; conditions
    // it refuses are named with the reason, followed by the lower pressure offered instead or the
    // statement that none helps.
    sealing.sLimit =
        advice->sSet.empty() ? advice->sWhere
        : !withstood         ? advice->sWhere +
                           "; they withstand the mixture's components together at no conditions: choose "
                           "other components."
        : sRefusedThere.empty()
            ? advice->sWhere + ": " + sOffer
            : advice->sWhere + ". " + sRefusedThere + " " +
                  (sealing.offer ? sOffer : "No lower inlet pressure helps: choose other components.");
    sealing.sWarning += " " + sealing.sLimit;
  });
  return sealing;
}

std::string frmEditMix::EditorRefusalAt(const SealedChoice& offer) {
  TraceFrame frame(oDebug_, kFrmEditMixModule, "EditorRefusalAt");
  // The checks run at each change of a box, and judging an offer means building a whole trial
  // fluidset, so results are kept by what they depend on: type, condition texts, components and
  // offered conditions. An input that newly affects the judgement must be added to this key, or an
  // old answer is returned for it.
  std::string sKey = std::to_string(static_cast<int>(lFracType_)) + "|" +
                     txtTemperature_->text().toStdString() + "|" + txtPressure_->text().toStdString();
  for (const MixComponentValue& value : MixComponentsToWrite(Rows()))
    sKey += "|" + value.sMixComponentFluidName + "=" + KeptNumberText(value.dMixComponentFraction);
  sKey += "|" + KeptNumberText(offer.dTemperatureC) + "|" + KeptNumberText(offer.dPupBara) + "|" +
          KeptNumberText(offer.dPdownBara);
  if (const auto judged = editorRefusals_.find(sKey); judged != editorRefusals_.end()) return judged->second;
  std::string sRefusal;
  frame.Step([&] {
    // The trial is a separate fluidset, so the draft keeps its mixture while an offer is judged.
    // WriteMixture fills it as OK would, so the mixture judged is the one OK writes.
    KVNDataClassic::FluidSet candidate;
    KVNDataClassic::CopyFluidSetDescription(*FluidSet(), candidate);
    WriteMixture(candidate, frame);
    // The namespace must be named, because inside the class the plain name finds this method and
    // not the free function.
    sRefusal = Mervane::EditorRefusalAt(*oFluidConfig_, limits_, candidate, offer);
  });
  editorRefusals_.emplace(sKey, sRefusal);
  return sRefusal;
}

void frmEditMix::ShowMessage(const std::string& sWarning, const std::string& sError) {
  const std::string sText = SealingMessageText(sWarning, sError);
  // Each text appears once in the dialog's life, however often the checks repeat it. It is
  // recorded before the box opens, so a check that runs while the box is up does not show it a
  // second time.
  if (sText.empty() || !shownMessages_.insert(sText).second) return;
  const int lStyle = sError.empty() ? automation::msgbox::kExclamation : automation::msgbox::kCritical;
  automation::MsgBox(sText, lStyle | automation::msgbox::kOkOnly, kProductName);
}

void frmEditMix::cmdOK_Click() {
  TraceFrame frame(oDebug_, kFrmEditMixModule, "cmdOK_Click");
  const auto fs = FluidSet();
  if (!fs) return;
  // The conditions the seals withstand every component at, which OK offers where they refuse one at
  // the fluidset's: the mixture is given at those, the fluidset editor shows and calculates them.
  const SealingCheck sealing = CheckSealingMaterialCompatibility();
  if (sealing.iRow >= 0) {
    // A refused fluid without an offer writes nothing and leaves the dialog open, as does any
    // answer but Yes to the question.
    if (!sealing.offer) return;
    if (automation::MsgBox("Give the mixture at " + sealing.offer->sConditions + "?",
                           automation::msgbox::kYesNo | automation::msgbox::kQuestion,
                           kProductName) != automation::PromptAnswer::Yes)
      return;
    fs->dFluidTemp = sealing.offer->dTemperatureC;
    fs->dPup = sealing.offer->dPupBara;
    fs->dPdown = sealing.offer->dPdownBara;
  }
  WriteMixture(*fs, frame);
  // Handed back only after the conditions and the mixture are complete in the draft.
  frame.Step([&] { draft_->HandBack(); });
  // Set before the dialog closes, so the index reads -1 once OK has gone through; Cancel ends in
  // reject and leaves it as it was.
  lFluidsetIndex_ = -1;
  accept();
}

void frmEditMix::WriteMixture(KVNDataClassic::FluidSet& fs, TraceFrame& frame) {
  const auto mix = fs.oMix();
  // Emptied first because components are added below; without this the old ones would remain
  // beside the new. The conditions read further down as fallbacks are therefore those of the
  // cleared record.
  frame.Step([&] { mix->Clear(); });
  fs.sFluid = std::string(KVNDataClassic::kMixtureFluidName);
  // A mixture text the fluidset brought along (from a fluidset file) describes the old mixture;
  // with the text empty the calculation builds the mixture from the record just written.
  fs.sMixInfo = std::string();
  // Stored counting from 0, as ShowStoredMixture reads it: "Mass %" is type 2 here and 1 in the
  // record.
  mix->lMixFractionType = static_cast<std::int32_t>(lFracType_) - 1;
  // Mass and mole fractions do not depend on temperature or pressure, so for them the record keeps
  // the conditions the clearing left.
  if (lFracType_ == MixFractionType::kVolume) {
    mix->dMixVolumeTemperature = ConditionValue(txtTemperature_, mix->dMixVolumeTemperature);
    mix->dMixVolumePressure = ConditionValue(txtPressure_, mix->dMixVolumePressure);
  }
  for (const MixComponentValue& value : MixComponentsToWrite(Rows())) {
    frame.Step([&] {
      // AddMixComponent returns the new component's index, through which the entry is fetched and
      // filled.
      const auto component = mix->aoMixComponent(mix->AddMixComponent());
      component->lMixComponentIndex = value.lMixComponentIndex;
      component->dMixComponentFraction = value.dMixComponentFraction;
      component->sMixComponentFluidName = value.sMixComponentFluidName;
    });
  }
}

}  // namespace Mervane
