#include "app/frm_advanced.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <tuple>
#include <utility>
#include <vector>

#include "app/core/box_refusals.h"
#include "app/core/fluid_choice_rules.h"
#include "app/core/number_texts.h"
#include "app/fluidset_calculation.h"
#include "app/on_screen.h"
#include "app/program_info.h"
#include "app/text_box_colors.h"
#include "app/trace_frame.h"
#include "app/wrapped_label.h"
#include "automation/prompter.h"
#include "automation/text.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "settings/setting.h"

namespace Mervane {

namespace {

constexpr const char* kFrmAdvancedModule = "frmAdvanced";
constexpr double kNormalPressureBara = 1.01325;

QString Shown(double dValue) { return QString::fromStdString(Var2Str4GUI(automation::Variant(dValue))); }

// The check boxes' captions, tool tips and units, in the order of the physical properties.
struct PropertyRow {
  const char* sName;
  const char* sCaption;
  const char* sToolTip;
};
constexpr PropertyRow kPropertyRows[kPhysicalPropertyCount] = {
    {"txtDensityActual", "Actual:", "Specify the actual density"},
    {"txtDensityCustom", "Custom:", "Specify the custom density"},
    {"txtDensityNormal", "Normal:", "Specify the normal density"},
    {"txtDensityStandard", "Standard:", "Specify the standard density"},
    {"txtHeatCapacity", "Heat capacity:", "Specify the heat capacity"},
    {"txtViscosity", "Viscosity:", "Specify the viscosity"},
    {"txtThermalConductivity", "Thermal conductivity:", "Specify the thermal conductivity"}};

// The order in which letters 2 to 8 of the property string tick the check boxes.
constexpr PhysicalProperty kLetterOrder[kPhysicalPropertyCount] = {
    kHeatCapacity,  kViscosity,     kThermalConductivity, kDensityActual,
    kDensityCustom, kDensityNormal, kDensityStandard};

bool IsWebAddress(const std::string& sAddress) {
  const std::string sLower = automation::ToLower(sAddress);
  return sLower.rfind("http://", 0) == 0 || sLower.rfind("https://", 0) == 0;
}

}  // namespace

frmAdvanced::frmAdvanced(QWidget* owner) : QDialog(owner), openUrl_(&QDesktopServices::openUrl) {
  setWindowTitle("Advanced");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  CreateControls();
}

frmAdvanced::~frmAdvanced() {
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
}

void frmAdvanced::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  TraceFrame frame(oDebug_, kFrmAdvancedModule, "ClassInitialize");
  frame.Step([&] { lClassID_ = oDebug_ ? oDebug_->LogClassInit("frmAdv") : 0; });
}

void frmAdvanced::CreateControls() {
  const auto box = [](const char* sName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(sName);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(90);
    return edit;
  };
  const auto label = [](const char* sName, const QString& sText, QWidget* parent) {
    auto* lbl = new QLabel(sText, parent);
    lbl->setObjectName(sName);
    return lbl;
  };
  auto* layout = new QVBoxLayout(this);
  auto* lblWarning = label(
      "lblWarning",
      "Please make sure that the fluid is compatible with the sealing materials of this instrument.", this);
  lblWarning->setStyleSheet("background: #fff4c0; padding: 4px;");
  layout->addWidget(lblWarning);

  auto* fraFluid = new QGroupBox("Fluid properties", this);
  auto* fluidLayout = new QHBoxLayout(fraFluid);
  fluidLayout->addWidget(new QLabel("Fluid name:", fraFluid));
  txtFluid_ = new QLineEdit(fraFluid);
  txtFluid_->setObjectName("txtFluid");
  txtFluid_->setFixedWidth(90);
  txtFluid_->installEventFilter(this);
  fluidLayout->addWidget(txtFluid_);
  lblOpenQuibro_ = label("lblOpenQuibro", "", fraFluid);
  lblOpenQuibro_->setCursor(Qt::PointingHandCursor);
  lblOpenQuibro_->setStyleSheet("color: blue; text-decoration: underline;");
  lblOpenQuibro_->installEventFilter(this);
  lblOpenQuibro_->hide();
  fluidLayout->addWidget(lblOpenQuibro_);
  cmdPasteQuibro_ = new QPushButton("&Paste from Quibro", fraFluid);
  cmdPasteQuibro_->setToolTip("Paste information copied from PELORIX on the Net");
  cmdPasteQuibro_->hide();
  fluidLayout->addWidget(cmdPasteQuibro_);
  fluidLayout->addStretch();
  layout->addWidget(fraFluid);

  auto* fraConditions = new QGroupBox("Actual conditions", this);
  auto* conditions = new QGridLayout(fraConditions);
  txtPup_ = box("txtPup", fraConditions);
  txtPdown_ = box("txtPdown", fraConditions);
  txtTemperature_ = box("txtTemperature", fraConditions);
  lblWarningPup_ = label("lblWarningPup", "", fraConditions);
  lblWarningTemperature_ = label("lblWarningTemperature", "", fraConditions);
  const std::array<std::tuple<const char*, QLineEdit*, const char*, QLabel*>, 3> conditionRows{
      {{"Pressure inlet:", txtPup_, "bar (a)", lblWarningPup_},
       {"Pressure outlet:", txtPdown_, "bar (a)",
        label("lblWarningPdown", "<= Pressure inlet", fraConditions)},
       {"Temperature:", txtTemperature_, "°C", lblWarningTemperature_}}};
  int row = 0;
  for (const auto& [sCaption, edit, sUnit, warning] : conditionRows) {
    conditions->addWidget(new QLabel(sCaption, fraConditions), row, 0);
    conditions->addWidget(edit, row, 1);
    conditions->addWidget(new QLabel(sUnit, fraConditions), row, 2);
    conditions->addWidget(warning, row, 3);
    ++row;
  }
  lblOrifice_ = label("lblOrifice", "", fraConditions);
  conditions->addWidget(lblOrifice_, row++, 0, 1, 4);
  conditions->addWidget(
      new QLabel("These pressure and temperature have no effect on specified physical properties.",
                 fraConditions),
      row, 0, 1, 4);
  layout->addWidget(fraConditions);

  auto* fraPhysical = new QGroupBox("Physical properties", this);
  auto* physical = new QVBoxLayout(fraPhysical);
  auto* fraDensities = new QGroupBox("Densities", fraPhysical);
  auto* densities = new QGridLayout(fraDensities);
  auto* properties = new QGridLayout;
  for (int i = 0; i < kPhysicalPropertyCount; ++i) {
    const PropertyRow& p = kPropertyRows[i];
    const bool bDensity = i <= kDensityStandard;
    QWidget* parent = bDensity ? static_cast<QWidget*>(fraDensities) : static_cast<QWidget*>(fraPhysical);
    chk_[i] = new QCheckBox(p.sCaption, parent);
    chk_[i]->setToolTip(p.sToolTip);
    chk_[i]->setEnabled(false);
    txt_[i] = box(p.sName, parent);
    QGridLayout* grid = bDensity ? densities : properties;
    const int r = bDensity ? i : i - kHeatCapacity;
    grid->addWidget(chk_[i], r, 0);
    grid->addWidget(txt_[i], r, 1);
  }
  connect(chk_[kDensityActual], &QCheckBox::toggled, this, [this] { chkDensityActual_Click(); });
  txt_[kDensityActual]->setEnabled(false);
  txt_[kDensityCustom]->setEnabled(false);
  txt_[kDensityStandard]->setEnabled(false);
  lblDensAct_ = label("lblDensAct", "kg/m3 @ actual conditions", fraDensities);
  densities->addWidget(lblDensAct_, kDensityActual, 2, 1, 5);
  auto* custom = new QHBoxLayout;
  txtDensityCustomTemp_ = box("txtDensityCustomTemp", fraDensities);
  txtDensityCustomPress_ = box("txtDensityCustomPress", fraDensities);
  custom->addWidget(new QLabel("kg/m3 @", fraDensities));
  custom->addWidget(txtDensityCustomTemp_);
  custom->addWidget(new QLabel("°C,", fraDensities));
  custom->addWidget(txtDensityCustomPress_);
  custom->addWidget(new QLabel("bar (a)", fraDensities));
  custom->addStretch();
  densities->addLayout(custom, kDensityCustom, 2, 1, 5);
  lblDensNorm_ = label("lblDensNorm", "", fraDensities);
  densities->addWidget(lblDensNorm_, kDensityNormal, 2, 1, 5);
  lblDensStd_ = label("lblDensStd", "", fraDensities);
  densities->addWidget(lblDensStd_, kDensityStandard, 2, 1, 5);
  physical->addWidget(fraDensities);
  lblIdealGasInfo_ =
      label("lblIdealGasInfo",
            "Based on the normal density, the other densities are approximated as ideal gas.", fraPhysical);
  physical->addWidget(lblIdealGasInfo_);
  const char* asUnits[] = {"J/kg·K", "Pa·s", "W/m·K"};
  for (int i = kHeatCapacity; i < kPhysicalPropertyCount; ++i) {
    properties->addWidget(new QLabel(asUnits[i - kHeatCapacity], fraPhysical), i - kHeatCapacity, 2);
  }
  physical->addLayout(properties);
  layout->addWidget(fraPhysical);

  lblFluidsetInfoCalculatedOnOK_ =
      label("lblFluidsetInfoCalculatedOnOK", "New fluidset information will be calculated on OK", this);
  layout->addWidget(lblFluidsetInfoCalculatedOnOK_);
  // Why OK is closed, one line per box that refuses what it holds, as the box is typed into.
  lblReason_ = new WrappedLabel(this);
  lblReason_->setObjectName("lblReason");
  QPalette palette = lblReason_->palette();
  palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
  lblReason_->setPalette(palette);
  lblReason_->hide();
  layout->addWidget(lblReason_);
  cmdOK_ = new QPushButton("OK", this);
  cmdOK_->setToolTip("Check data and calculate new fluidset information");
  // Enter presses OK, or the button that has the focus.
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton("Cancel", this);
  cmdCancel_->setToolTip("Cancel custom data");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(txtFluid_, &QLineEdit::textEdited, this, [this] { txtFluid_Edited(); });
  connect(txtFluid_, &QLineEdit::textChanged, this, [this] {
    sFluidShown_ = txtFluid_->text();
    txtFluid_Change();
  });
  // A condition changes the actual density's conditions; a condition of an approximated density, or
  // the normal density, changes the densities approximated. Every box's reason is then said again.
  connect(txtPup_, &QLineEdit::textChanged, this, [this] { ShowActualConditions(); });
  connect(txtTemperature_, &QLineEdit::textChanged, this, [this] { ShowActualConditions(); });
  for (QLineEdit* box :
       {txtPup_, txtTemperature_, txtDensityCustomPress_, txtDensityCustomTemp_, txt_[kDensityNormal]}) {
    connect(box, &QLineEdit::textChanged, this, [this] { ApproximateDensities(); });
  }
  for (QLineEdit* box : NumberBoxes())
    connect(box, &QLineEdit::textChanged, this, [this] { ShowRefusals(); });
  connect(cmdPasteQuibro_, &QPushButton::clicked, this, [this] { cmdPasteQuibro_Click(); });
  connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* frmAdvanced::Box(const char* sName) const { return findChild<QLineEdit*>(sName); }

QLabel* frmAdvanced::Label(const char* sName) const { return findChild<QLabel*>(sName); }

std::array<QLineEdit*, kFluidBoxCount> frmAdvanced::NumberBoxes() const {
  std::array<QLineEdit*, kFluidBoxCount> boxes{txtPup_, txtPdown_, txtTemperature_, txtDensityCustomPress_,
                                               txtDensityCustomTemp_};
  for (int i = 0; i < kPhysicalPropertyCount; ++i)
    boxes[PropertyBox(static_cast<PhysicalProperty>(i))] = txt_[i];
  return boxes;
}

std::shared_ptr<KVNDataClassic::FluidSet> frmAdvanced::FluidSet() {
  if (!draft_) draft_.emplace(oData_, lFluidsetIndex_);
  return draft_->FluidSet();
}

void frmAdvanced::ShowNumber(QLineEdit* box, double dValue) {
  shownNumbers_.Show(box, QString::fromStdString(KeptNumberText(dValue)), dValue);
}

bool frmAdvanced::ShowOwn(PhysicalProperty property, double dValue) {
  const auto fs = FluidSet();
  if (!bPropertiesKnown_ || !HoldsOwnValue(property, fs->sInfo, IsInstrumentConversion(*fs)) || !(dValue > 0))
    return false;
  ShowNumber(txt_[property], dValue);
  return true;
}

std::optional<double> frmAdvanced::Value(QLineEdit* box) const {
  if (const std::optional<double> dKept = shownNumbers_.Kept(box)) return dKept;
  return TypedNumber(box->text().toStdString());
}

void frmAdvanced::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (bLoaded_) return;
  bLoaded_ = true;
  KeepWhollyOnScreen(*this);
  Form_Load();
}

bool frmAdvanced::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblOpenQuibro_ && event->type() == QEvent::MouseButtonRelease) {
    OpenLink();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmAdvanced::Form_Load() {
  TraceFrame frame(oDebug_, kFrmAdvancedModule, "Form_Load");
  lblOpenQuibro_->setVisible(bShowQuibro_);
  cmdPasteQuibro_->setVisible(bShowQuibro_);
  frame.Step([&] {
    std::string sAddress = kDefaultFluidDataAddress;
    if (oDebug_ && oDebug_->oSetting()) {
      sAddress = oDebug_->oSetting()->GetLocalSetting("Options", "URLQuibro", kDefaultFluidDataAddress);
    }
    lblOpenQuibro_->setText(QString::fromStdString(sAddress));
  });
  lblDensNorm_->setText("kg/m3 @ 0 °C, " + Shown(kNormalPressureBara) + " bar (a)");
  lblDensStd_->setText("kg/m3 @ 20 °C, " + Shown(kNormalPressureBara) + " bar (a)");
  lblWarningPup_->setText(Shown(limits_.dMaxPressureBara) + " bar (a) maximum");
  lblWarningTemperature_->setText(Shown(limits_.dMaxTemperatureC) + " °C maximum");
  const auto fs = FluidSet();
  if (!fs || !oData_) return;
  const double dOrifice = oData_->oInstrData()->dOrifice;
  if (dOrifice != 0) lblOrifice_->setText("Instrument orifice: " + Shown(dOrifice) + " mm");
  const std::string sInfo = fs->sInfo;
  sFluidOpened_ = fs->sFluid;
  txtFluid_->setText(QString::fromStdString(fs->sFluid));
  ShowNumber(txtPup_, fs->dPup);
  ShowNumber(txtPdown_, fs->dPdown);
  ShowNumber(txtTemperature_, fs->dFluidTemp);
  ShowOwn(kHeatCapacity, fs->dHeatCap);
  ShowOwn(kViscosity, fs->dVisco);
  ShowOwn(kThermalConductivity, fs->dThermCond);
  std::string sMessage;
  frame.Step([&] { LoadDensities(sMessage); });
  if (sInfo.size() >= 8) SetCheckBoxes(sInfo);
  RunCheckBoxHandling();
  if (!sMessage.empty()) {
    automation::MsgBox(sMessage, automation::msgbox::kExclamation | automation::msgbox::kOkOnly,
                       kProductName);
  }
}

void frmAdvanced::LoadDensities(std::string& sMessage) {
  const auto fs = FluidSet();
  double dDensity = 0;
  double dTemperature = 0;
  double dPressure = 0;
  std::string w0;
  fs->GetCapUnitType("Mass Flow", dDensity, dTemperature, dPressure, w0);
  if (w0.empty()) {
    // The label names the conditions of the density shown, which after other conditions were
    // calculated are not the fluidset's: the user reads them there, no box has to say so. A record
    // without a density (the calculation left none at its conditions) shows none, at the fluidset's.
    if (!ShowOwn(kDensityActual, dDensity)) {
      dTemperature = fs->dFluidTemp;
      dPressure = fs->dPup;
    }
    lblDensAct_->setText("kg/m3 @ " + Shown(dTemperature) + " °C, " + Shown(dPressure) + " bar (a)");
  }
  const auto showCustom = [&] {
    ShowOwn(kDensityCustom, dDensity);
    ShowNumber(txtDensityCustomTemp_, dTemperature);
    ShowNumber(txtDensityCustomPress_, dPressure);
  };
  std::string w1;
  std::string w2;
  std::string w3;
  fs->GetCapUnitType("Custom Volume Flow", dDensity, dTemperature, dPressure, w1);
  if (!w1.empty()) {
    fs->GetCapUnitType("Volume Flow", dDensity, dTemperature, dPressure, w1);
    if (w1.empty()) showCustom();
  } else {
    showCustom();
    fs->GetCapUnitType("Normal Volume Flow", dDensity, dTemperature, dPressure, w2);
    if (w2.empty()) {
      ShowOwn(kDensityNormal, dDensity);
      if (RoundTo5Decimals(dTemperature) != 0)
        AppendLine(w2, "Temperature for normal volume flow is not 0 °C.");
      if (RoundTo5Decimals(dPressure) != kNormalPressureBara) {
        AppendLine(w2, "Pressure for normal volume flow is not 1.01325 bar (a).");
      }
    }
    fs->GetCapUnitType("Standard Volume Flow", dDensity, dTemperature, dPressure, w3);
    if (w3.empty()) {
      ShowOwn(kDensityStandard, dDensity);
      if (RoundTo5Decimals(dTemperature) != 20)
        AppendLine(w3, "Temperature for standard volume flow is not 20 °C.");
      if (RoundTo5Decimals(dPressure) != kNormalPressureBara) {
        AppendLine(w3, "Pressure for standard volume flow is not 1.01325 bar(a).");
      }
    }
  }
  AppendLine(w0, w1);
  AppendLine(w0, w2);
  AppendLine(w0, w3);
  sMessage = w0;
}

void frmAdvanced::SetCheckBoxes(const std::string& sInfo) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(kPhysicalPropertyCount); ++i) {
    chk_[kLetterOrder[i]]->setChecked(sInfo.size() > i + 1 && sInfo[i + 1] == 'S');
  }
}

void frmAdvanced::RunCheckBoxHandling() { chkDensityActual_Click(); }

void frmAdvanced::chkDensityActual_Click() {
  const bool bTicked = chk_[kDensityActual]->isChecked();
  for (int i = kDensityCustom; i < kPhysicalPropertyCount; ++i) chk_[i]->setChecked(bTicked);
  // The densities now specified that the fluidset held none of follow the normal density at once:
  // the user cannot type them.
  if (bTicked) ApproximateDensities(Approximate::kMissing);
  ShowRefusals();
}

// A value only counts where its property is specified; the others are the fluid's own and shown.
// Each box that refuses what it holds turns red with its one reason as tool tip; the reasons stand
// below the boxes, and OK stays closed while OK would refuse.
void frmAdvanced::ShowRefusals() {
  const CustomFluidInput input = ReadInput();
  const FluidBoxes boxes = CustomFluidBoxes(input, limits_, fluidLimits_);
  const std::array<QLineEdit*, kFluidBoxCount> numberBoxes = NumberBoxes();
  for (int i = 0; i < kFluidBoxCount; ++i) {
    const std::optional<BoxReason> reason = RefusalOf(static_cast<FluidBox>(i), boxes);
    SetTextBoxColors(numberBoxes[i], reason ? 2 : 0);
    if (reason) numberBoxes[i]->setToolTip(QString::fromStdString(reason->sToolTip));
  }
  const std::string sErrors = CustomFluidErrors(input, limits_, fluidLimits_);
  lblReason_->setText(QString::fromStdString(sErrors).replace("\r\n", "\n"));
  lblReason_->setVisible(!sErrors.empty());
  cmdOK_->setEnabled(sErrors.empty());
}

bool frmAdvanced::IsFluidInList(const std::string& sFluid) {
  if (!oFluidConfig_ || !oData_) return false;
  std::vector<std::string> asFluids;
  std::vector<std::string> asRemoved;
  std::string sWarning;
  const std::string sError =
      oFluidConfig_->GetListFluid(oData_->oInstrData()->lSensorType, asFluids, sWarning, asRemoved);
  if (!sError.empty()) return false;
  const std::string sUpper = automation::ToUpper(sFluid);
  for (const std::string& sListed : asFluids) {
    if (automation::ToUpper(sListed) == sUpper) return true;
  }
  return false;
}

// Every edit by the user (typed, pasted, dropped) comes here before its change handling; one that
// would make the name longer than the user may type is cut to fit. Names the dialog sets stay whole.
void frmAdvanced::txtFluid_Edited() {
  const FluidNameEdit edit =
      LimitFluidNameEdit(sFluidShown_.toStdU16String(), txtFluid_->text().toStdU16String(),
                         static_cast<std::size_t>(txtFluid_->cursorPosition()), kFluidNameInputLimit);
  const QString sLimited = QString::fromStdU16String(edit.sText);
  if (sLimited == txtFluid_->text()) return;
  txtFluid_->setText(sLimited);
  txtFluid_->setCursorPosition(static_cast<int>(edit.iCursor));
}

void frmAdvanced::txtFluid_Change() {
  TraceFrame frame(oDebug_, kFrmAdvancedModule, "txtFluid_Change");
  if (FluidNameChanged(sFluidOpened_, txtFluid_->text().toStdString())) bFluidChosen_ = true;
  bool bInList = false;
  frame.Step([&] { bInList = IsFluidInList(txtFluid_->text().toStdString()); });
  chk_[kDensityActual]->setChecked(!bInList);
  for (int i = kDensityCustom; i < kPhysicalPropertyCount; ++i) chk_[i]->setChecked(!bInList);
  ShowRefusals();
  lblFluidsetInfoCalculatedOnOK_->setVisible(bInList);
  lblIdealGasInfo_->setVisible(!bInList);
  for (const PhysicalProperty property : {kDensityNormal, kHeatCapacity, kViscosity, kThermalConductivity}) {
    txt_[property]->setEnabled(!bInList);
  }
}

// The label names the conditions of the actual density beside it. An approximated density names
// its own when it is approximated (ApproximateDensities); otherwise, and where none is shown, the
// label follows the boxes, with "?" for a box that holds no number.
void frmAdvanced::ShowActualConditions() {
  if (chk_[kDensityActual]->isChecked() && !txt_[kDensityActual]->text().isEmpty()) return;
  const auto shown = [](const std::optional<double>& value) { return value ? Shown(*value) : QString("?"); };
  lblDensAct_->setText("kg/m3 @ " + shown(Value(txtTemperature_)) + " °C, " + shown(Value(txtPup_)) +
                       " bar (a)");
}

// Where the actual density cannot be approximated (a box without a number, a temperature at or
// below absolute zero, a pressure not above zero) it keeps its box, and its label keeps naming the
// conditions that density belongs to: no density stands beside conditions it was not approximated
// at. The custom and
// standard densities have no label of their own (the custom one's conditions are the boxes beside
// it): where they cannot be approximated they show nothing rather than an earlier approximation.
// Without a normal density the box takes, no density follows at all, the actual one neither: what it
// showed followed from a normal density that is gone.
void frmAdvanced::ApproximateDensities(Approximate which) {
  const auto approximates = [&](PhysicalProperty property) {
    return chk_[property]->isChecked() && (which == Approximate::kAll || txt_[property]->text().isEmpty());
  };
  const std::optional<double> dTyped = Value(txt_[kDensityNormal]);
  const bool bNormal =
      dTyped && !RefusalOf(PropertyBox(kDensityNormal), CustomFluidBoxes(ReadInput(), limits_));
  const double dNormal = dTyped.value_or(0);
  const auto approximated = [&](const std::optional<double>& p, const std::optional<double>& t) {
    return bNormal && p && t ? IdealGasDensityKgm3(dNormal, *p, *t) : std::nullopt;
  };
  if (approximates(kDensityActual)) {
    const std::optional<double> p = Value(txtPup_);
    const std::optional<double> t = Value(txtTemperature_);
    if (const auto dDensity = approximated(p, t)) {
      ShowNumber(txt_[kDensityActual], *dDensity);
      lblDensAct_->setText("kg/m3 @ " + Shown(*t) + " °C, " + Shown(*p) + " bar (a)");
    } else if (!bNormal) {
      txt_[kDensityActual]->clear();
      ShowActualConditions();
    }
  }
  const auto showOrClear = [&](PhysicalProperty property, const std::optional<double>& dDensity) {
    if (dDensity) {
      ShowNumber(txt_[property], *dDensity);
    } else {
      txt_[property]->clear();
    }
  };
  if (approximates(kDensityCustom))
    showOrClear(kDensityCustom, approximated(Value(txtDensityCustomPress_), Value(txtDensityCustomTemp_)));
  if (approximates(kDensityStandard)) showOrClear(kDensityStandard, approximated(kNormalPressureBara, 20.0));
}

void frmAdvanced::VerifyItems(FluidDataItems& colQuibro, std::string& sWarning) {
  TraceFrame frame(oDebug_, kFrmAdvancedModule, "VerifyItems");
  Mervane::VerifyItems(colQuibro, sWarning);
}

void frmAdvanced::cmdPasteQuibro_Click() {
  TraceFrame frame(oDebug_, kFrmAdvancedModule, "cmdPasteQuibro_Click");
  const FluidDataPaste paste = ReadFluidDataText(QGuiApplication::clipboard()->text().toStdString());
  if (!paste.sMessage.empty()) {
    automation::MsgBox(paste.sMessage, automation::msgbox::kExclamation | automation::msgbox::kOkOnly,
                       kProductName);
    return;
  }
  const PastedFluidData& d = paste.data;
  bFluidChosen_ = true;
  txtFluid_->setText(QString::fromStdString(d.sFluid));
  ShowNumber(txtPup_, d.dPupBara);
  const auto instrument = oData_ ? oData_->oInstrData() : nullptr;
  const bool bController = instrument && IsController(instrument->lIdentNr, instrument->lSensorType);
  if (const auto dOutlet = PastedOutletPressureBara(d, bController)) ShowNumber(txtPdown_, *dOutlet);
  ShowNumber(txtTemperature_, d.dTemperatureC);
  ShowNumber(txt_[kHeatCapacity], d.dHeatCapJkgK);
  ShowNumber(txt_[kViscosity], d.dViscoPas);
  ShowNumber(txt_[kThermalConductivity], d.dThermCondWmK);
  lblDensAct_->setText("kg/m3 @ " + Shown(d.dTemperatureC) + " °C, " + Shown(d.dPupBara) + " bar (a)");
  ShowNumber(txt_[kDensityActual], d.dDensityActualKgm3);
  ShowNumber(txt_[kDensityCustom], d.dDensityCustomKgm3);
  ShowNumber(txtDensityCustomTemp_, d.dCustomTemperatureC);
  ShowNumber(txtDensityCustomPress_, d.dCustomPressureBara);
  ShowNumber(txt_[kDensityNormal], d.dDensityNormalKgm3);
  ShowNumber(txt_[kDensityStandard], d.dDensityStandardKgm3);
  SetCheckBoxes("NSSSSSSS");
  RunCheckBoxHandling();
}

CustomFluidInput frmAdvanced::ReadInput() const {
  CustomFluidInput in;
  in.sFluid = txtFluid_->text().toStdString();
  in.bInstrumentConversion = draft_ && IsInstrumentConversion(*draft_->FluidSet());
  in.dPupBara = Value(txtPup_);
  in.dPdownBara = Value(txtPdown_);
  in.dTemperatureC = Value(txtTemperature_);
  in.dCustomPressureBara = Value(txtDensityCustomPress_);
  in.dCustomTemperatureC = Value(txtDensityCustomTemp_);
  for (int i = 0; i < kPhysicalPropertyCount; ++i) {
    in.abSpecified[i] = chk_[i]->isChecked();
    if (in.abSpecified[i]) in.adValue[i] = Value(txt_[i]);
  }
  const std::array<QLineEdit*, kFluidBoxCount> boxes = NumberBoxes();
  for (int i = 0; i < kFluidBoxCount; ++i) {
    if (!shownNumbers_.Kept(boxes[i])) in.asTyped[i] = boxes[i]->text().toStdString();
  }
  return in;
}

void frmAdvanced::cmdOK_Click() {
  TraceFrame frame(oDebug_, kFrmAdvancedModule, "cmdOK_Click");
  const auto fs = FluidSet();
  if (!fs) return;
  const CustomFluidInput input = ReadInput();
  // OK is closed while this refuses; Enter or a click that comes first still finds the reasons.
  const std::string sErrors = CustomFluidErrors(input, limits_, fluidLimits_);
  if (!sErrors.empty()) {
    automation::MsgBox(sErrors, automation::msgbox::kCritical | automation::msgbox::kOkOnly, kProductName);
    return;
  }
  frame.Step([&] {
    WriteFluidset(*fs, input);
    draft_->HandBack();
  });
  lFluidsetIndex_ = -1;
  accept();
}

void frmAdvanced::WriteFluidset(KVNDataClassic::FluidSet& fs, const CustomFluidInput& in) {
  // A custom fluid is given by its properties, not as a mixture: the mixture of the fluid it replaces
  // goes, also when the custom fluid takes that fluid's name. Accepted as it opened, the dialog chose
  // no fluid: a mixture stays the mixture it was, at the conditions given.
  if (bFluidChosen_) fs.oMix()->Clear();
  fs.sFluid = in.sFluid;
  // OK writes only what its checks passed: every box it reads here holds a number.
  bool bConditionsChanged = false;
  if (!IsHeldAsShown(*in.dPupBara, fs.dPup)) {
    fs.dPup = *in.dPupBara;
    bConditionsChanged = true;
  }
  if (!IsHeldAsShown(*in.dPdownBara, fs.dPdown)) fs.dPdown = *in.dPdownBara;
  if (!IsHeldAsShown(*in.dTemperatureC, fs.dFluidTemp)) {
    fs.dFluidTemp = *in.dTemperatureC;
    bConditionsChanged = true;
  }
  double dDensity = 0;
  double dTemperature = 0;
  double dPressure = 0;
  std::string sWarning;
  if (bConditionsChanged) {
    fs.GetCapUnitType("Mass Flow", dDensity, dTemperature, dPressure, sWarning);
    if (!sWarning.empty()) dDensity = 0;
    fs.SetCapUnitType("Mass Flow", dDensity, fs.dFluidTemp, fs.dPup);
  }
  const std::array<bool, kPhysicalPropertyCount> abGiven = GivenProperties(in);
  if (in.abSpecified[kHeatCapacity]) fs.dHeatCap = *in.adValue[kHeatCapacity];
  if (abGiven[kViscosity]) fs.dVisco = *in.adValue[kViscosity];
  if (abGiven[kThermalConductivity]) fs.dThermCond = *in.adValue[kThermalConductivity];
  if (in.abSpecified[kDensityActual]) {
    fs.SetCapUnitType("Mass Flow", *in.adValue[kDensityActual], fs.dFluidTemp, fs.dPup);
  }
  const bool bGas = oData_->oInstrData()->bGasInstrument;
  const char* sCustomName = bGas ? "Custom Volume Flow" : "Volume Flow";
  bool bCustomChanged = false;
  if (in.abSpecified[kDensityCustom]) {
    fs.SetCapUnitType(sCustomName, *in.adValue[kDensityCustom], *in.dCustomTemperatureC,
                      *in.dCustomPressureBara);
  } else {
    // An absent record leaves the density read for the actual record, at 0 °C and 0 bar (a).
    dTemperature = 0;
    dPressure = 0;
    fs.GetCapUnitType(sCustomName, dDensity, dTemperature, dPressure, sWarning);
    if (!(IsHeldAsShown(*in.dCustomPressureBara, dPressure) &&
          IsHeldAsShown(*in.dCustomTemperatureC, dTemperature))) {
      fs.SetCapUnitType(sCustomName, dDensity, *in.dCustomTemperatureC, *in.dCustomPressureBara);
      bCustomChanged = true;
    }
  }
  if (in.abSpecified[kDensityNormal]) {
    fs.SetCapUnitType("Normal Volume Flow", *in.adValue[kDensityNormal], 0, kNormalPressureBara);
  }
  if (in.abSpecified[kDensityStandard]) {
    fs.SetCapUnitType("Standard Volume Flow", *in.adValue[kDensityStandard], 20, kNormalPressureBara);
  }
  fs.sInfo = CustomFluidLetters(abGiven, bConditionsChanged, bCustomChanged, sInfoOld_);
}

void frmAdvanced::OpenLink() {
  TraceFrame frame(oDebug_, kFrmAdvancedModule, "lblOpenQuibro_Click");
  const std::string sAddress = lblOpenQuibro_->text().toStdString();
  // The address comes from a setting the user can write; only a web address goes to the desktop's
  // handler, which would otherwise start whatever program or file the text names.
  if (!IsWebAddress(sAddress)) {
    if (oDebug_) oDebug_->LogInfo("Fluid-data link not opened, not a web address: " + sAddress);
    return;
  }
  if (openUrl_) openUrl_(QUrl(QString::fromStdString(sAddress)));
}

}  // namespace Mervane
