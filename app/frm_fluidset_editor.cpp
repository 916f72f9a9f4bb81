// The fluidset editor's form: its controls and their places, the hand-over, the deferred load by
// timer, closing and cancelling, and the routines every part of the editor shares.
#include "app/frm_fluidset_editor.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QShowEvent>

#include "app/colors.h"
#include "app/core/adv_msg_box.h"
#include "app/core/capacity_edit.h"
#include "app/core/editor_texts.h"
#include "app/core/main_window_rules.h"
#include "app/core/number_texts.h"
#include "app/core/report_texts.h"
#include "app/core/twips.h"
#include "app/lost_focus.h"
#include "app/named_widget.h"
#include "app/program_info.h"
#include "app/resource_pictures.h"
#include "app/scrolled_text_panel.h"
#include "app/status_label.h"
#include "app/status_panel.h"
#include "app/wrapped_label.h"
#include "automation/prompter.h"
#include "automation/runtime_error.h"
#include "bus/messaging/failure_text.h"

namespace Mervane {

namespace {

QLabel* Label(QWidget* parent, const char* sCaption, QRect place) {
  auto* label = new QLabel(sCaption, parent);
  label->setGeometry(place);
  return label;
}

QPushButton* EditorButton(QWidget* parent, const char* sName, const char* sCaption, const char* sTip) {
  auto* button = Named(new QPushButton(sCaption, parent), sName);
  button->setToolTip(sTip);
  button->setAutoDefault(false);
  return button;
}

// A bordered label in the system's tool-tip colours, as the caution strip and the diagnostic box.
void ToolTipColours(QLabel* label) {
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
  label->setPalette(palette);
}

void Bordered(QLabel* label) {
  label->setFrameShape(QFrame::Box);
  label->setFrameShadow(QFrame::Plain);
}

QLineEdit* NumberBox(QWidget* parent, const char* sName, QRect place) {
  auto* box = Named(new QLineEdit(parent), sName);
  box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  box->setGeometry(place);
  return box;
}

constexpr int kFormWidthTwips = 12015;
constexpr int kFormHeightTwips = 8835;

}  // namespace

frmEditFluidset::frmEditFluidset(const EditorHandOver& handOver, std::shared_ptr<EditorEnginePort> engine,
                                 QWidget* parent)
    : QDialog(parent),
      oDebug_(handOver.oDebug),
      oData_(handOver.oData),
      oFluidConfig_(std::move(engine)),
      oEngine_(handOver.oFluidConfig),
      oConversation_(handOver.oConversation),
      oWarning_(handOver.oWarning),
      oProgress_(handOver.oProgress),
      lFluidsetIndex_(handOver.lFluidsetIndex),
      sCalcMode_(handOver.sCalcMode),
      bMultiFluid_(handOver.bMultiFluid),
      bShowQuibro_(handOver.bShowQuibro) {
  if (oDebug_) lClassID_ = oDebug_->LogClassInit("frmEdFs");
  // The nominal speed until a fluidset is loaded.
  values_.dKspeed = 1;
  setObjectName("frmEditFluidset");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  CreateControls();
  SetTabOrder();
}

frmEditFluidset::~frmEditFluidset() {
  if (oDebug_ && lClassID_ != -1) oDebug_->LogClassTerm(lClassID_);
}

QRect frmEditFluidset::Twips(int left, int top, int width, int height) const {
  const double dpi = logicalDpiY();
  return {TwipsToPixels(left, dpi), TwipsToPixels(top, dpi), TwipsToPixels(width, dpi),
          TwipsToPixels(height, dpi)};
}

void frmEditFluidset::CreateControls() {
  // The places in twips are made for an 8-point font.
  QFont font = this->font();
  font.setPointSize(8);
  setFont(font);
  setWindowTitle("Edit fluidset");
  setFixedSize(Twips(0, 0, kFormWidthTwips, kFormHeightTwips).size());

  Image1_ = Named(new QLabel(this), "Image1");
  Image1_->setGeometry(Twips(0, 0, kFormWidthTwips, 750));

  lblWarningBackground_ = Named(new QLabel(this), "lblWarningBackground");
  lblWarningBackground_->setGeometry(Twips(120, 840, 11775, 375));
  ToolTipColours(lblWarningBackground_);
  Bordered(lblWarningBackground_);
  imgWarning_ = Named(new QLabel(this), "imgWarning");
  imgWarning_->setGeometry(Twips(180, 900, 255, 255));
  imgWarning_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  lblWarning_ = Named(Label(this, "Please be fully aware of the effect of the changes you are going to make.",
                            Twips(540, 900, 9000, 255)),
                      "lblWarning");
  ToolTipColours(lblWarning_);
  lblWarning_->setAutoFillBackground(false);
  lblWarningDetails_ = Named(Label(this, "Details", Twips(10800, 900, 975, 255)), "lblWarningDetails");
  lblWarningDetails_->setAlignment(Qt::AlignCenter);
  Bordered(lblWarningDetails_);
  ToolTipColours(lblWarningDetails_);
  lblWarningDetails_->setCursor(Qt::PointingHandCursor);
  lblWarningDetails_->installEventFilter(this);

  fraInstrument_ = Named(new QGroupBox("Instrument", this), "fraInstrument");
  fraInstrument_->setGeometry(Twips(120, 1320, 11775, 855));
  Label(fraInstrument_, "Model:", Twips(240, 360, 720, 255));
  lblModel_ = Named(Label(fraInstrument_, "", Twips(960, 360, 4800, 255)), "lblModel");
  lblCustomer_ = Named(Label(fraInstrument_, "", Twips(5880, 240, 5775, 510)), "lblCustomer");
  lblCustomer_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  fraFluid_ = Named(new QGroupBox("Fluid settings", this), "fraFluid");
  fraFluid_->setGeometry(Twips(120, 2280, 11775, 5280));
  CreateCapacityControls(fraFluid_);
  CreateConditionControls(fraFluid_);
  CreateRangeControls(fraFluid_);

  lblDiagnosticBackground_ = Named(new QLabel(fraFluid_), "lblDiagnosticBackground");
  lblDiagnosticBackground_->setGeometry(Twips(5880, 4200, 5775, 960));
  ToolTipColours(lblDiagnosticBackground_);
  Bordered(lblDiagnosticBackground_);
  imgDiagnostic_ = Named(new QLabel(fraFluid_), "imgDiagnostic");
  imgDiagnostic_->setGeometry(Twips(5940, 4260, 255, 255));
  imgDiagnostic_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  // A message longer than the box has room for is read whole with the box's scroll bar.
  scrDiagnostic_ = Named(new ScrolledTextPanel(fraFluid_), "scrDiagnostic");
  scrDiagnostic_->setGeometry(Twips(6300, 4260, 5295, 840));
  lblDiagnostic_ = Named(scrDiagnostic_->Label(), "lblDiagnostic");
  lblDiagnostic_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ToolTipColours(lblDiagnostic_);
  lblDiagnostic_->setAutoFillBackground(false);
  scrDiagnostic_->SetText("Diagnostic information");
  for (QWidget* part : {static_cast<QWidget*>(lblDiagnosticBackground_),
                        static_cast<QWidget*>(imgDiagnostic_), static_cast<QWidget*>(scrDiagnostic_)}) {
    part->hide();
  }

  lblDemo_ = Named(Label(this, "DEMO", Twips(120, 7680, 1000, 375)), "lblDemo");
  lblDemo_->setAlignment(Qt::AlignCenter);
  Bordered(lblDemo_);
  ToolTipColours(lblDemo_);
  lblDemo_->hide();

  cmdEditMix_ = EditorButton(this, "cmdEditMix", "Edit &mixture", "Show edit mixture window");
  cmdEditMix_->setGeometry(Twips(5400, 7680, 1455, 375));
  cmdAdvanced_ = EditorButton(this, "cmdAdvanced", "&Advanced", "Show advanced fluidset information");
  cmdAdvanced_->setGeometry(Twips(6960, 7680, 1455, 375));
  cmdOK_ = EditorButton(this, "cmdOK", "OK", "Write new fluidset data to the instrument");
  cmdOK_->setGeometry(Twips(8880, 7680, 1455, 375));
  cmdCancel_ = EditorButton(this, "cmdCancel", "Cancel", "Cancel changes");
  cmdCancel_->setGeometry(Twips(10440, 7680, 1455, 375));
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { CancelEdit(); });
  leaving_.ForCancel(cmdCancel_, this);
  connect(cmdOK_, &QPushButton::clicked, this, [this] { WriteChanges(); });
  connect(cmdAdvanced_, &QPushButton::clicked, this, [this] { cmdAdvanced_Click(); });
  connect(cmdEditMix_, &QPushButton::clicked, this, [this] { cmdEditMix_Click(); });

  staStatus_ = Named(new QStatusBar(this), "staStatus");
  staStatus_->setSizeGripEnabled(false);
  staStatus_->setGeometry(0, height() - TwipsToPixels(315, logicalDpiY()), width(),
                          TwipsToPixels(315, logicalDpiY()));
  auto* status = Named(new StatusLabel(staStatus_), "staPanel1");
  staPanel1_ = status;
  staStatus_->addWidget(staPanel1_, 1);
  statusPanel_ = new StatusPanel(status);

  // The load's end opens what the fluidset allows.
  GUI_DisableAll();

  tmrEvents_ = Named(new QTimer(this), "tmrEvents");
  tmrEvents_->setInterval(1);
  tmrEvents_->setTimerType(Qt::PreciseTimer);
  connect(tmrEvents_, &QTimer::timeout, this, [this] { tmrEvents_Timer(); });
}

void frmEditFluidset::CreateCapacityControls(QWidget* frame) {
  lblKVNtext_ = Named(Label(frame, "", Twips(240, 300, 4200, 255)), "lblKVNtext");
  imgKVN_ = Named(new QLabel(frame), "imgKVN");
  imgActual_ = Named(new QLabel(frame), "imgActual");
  imgKVNActual_ = Named(new QLabel(frame), "imgKVNActual");
  for (QLabel* picture : {imgKVN_, imgActual_, imgKVNActual_}) {
    picture->setGeometry(Twips(4560, 300, 330, 210));
    picture->hide();
  }

  Label(frame, "Unit type:", Twips(240, 780, 1800, 255));
  cboUnitType_ = Named(new QComboBox(frame), "cboUnitType");
  cboUnitType_->setGeometry(Twips(2160, 720, 3480, 375));
  cboUnitType_->setToolTip("Select the unit type");
  Label(frame, "Unit:", Twips(240, 1260, 1800, 255));
  cboUnit_ = Named(new QComboBox(frame), "cboUnit");
  cboUnit_->setGeometry(Twips(2160, 1200, 3480, 375));
  cboUnit_->setToolTip("Select a unit in which the capacity is expressed");
  Label(frame, "Full scale capacity:", Twips(240, 1740, 1800, 255));
  txtCapacity_ = NumberBox(frame, "txtCapacity", Twips(2160, 1680, 1455, 375));
  txtCapacity_->setText("0");
  txtCapacity_->installEventFilter(this);
  // The slider lives under the range gauges, which place it between the limit lines.
  isldCapacity_ = Named(new DoubleSlider(frame), "isldCapacity");
  isldCapacity_->setToolTip("The full scale capacity of the fluidset");
  isldCapacity_->hide();
  Label(frame, "Fluid:", Twips(240, 2220, 1800, 255));
  cboFluid_ = Named(new QComboBox(frame), "cboFluid");
  cboFluid_->setGeometry(Twips(2160, 2160, 3480, 375));
  cboFluid_->setToolTip("Select a fluid");
  connect(cboUnitType_, &QComboBox::currentIndexChanged, this, [this] { cboUnitType_Click(); });
  connect(cboUnit_, &QComboBox::currentIndexChanged, this, [this] { cboUnit_Click(); });
  connect(cboFluid_, &QComboBox::currentIndexChanged, this, [this] { cboFluid_Click(); });
  isldCapacity_->OnPositionChanged([this](double dPosition) { isldCapacity_PositionChange(dPosition); });
}

void frmEditFluidset::CreateConditionControls(QWidget* frame) {
  // The left column under the fluid; the right column holds the range display.
  fraConditions_ = Named(new QGroupBox("Actual conditions", frame), "fraConditions");
  fraConditions_->setGeometry(Twips(120, 2640, 5520, 1455));
  Label(fraConditions_, "Pressure inlet:", Twips(120, 300, 1800, 255));
  txtPup_ = NumberBox(fraConditions_, "txtPup", Twips(1920, 240, 1215, 315));
  Label(fraConditions_, "bar (a)", Twips(3240, 300, 780, 255));
  Label(fraConditions_, "Pressure outlet:", Twips(120, 660, 1800, 255));
  txtPdown_ = NumberBox(fraConditions_, "txtPdown", Twips(1920, 600, 1215, 315));
  Label(fraConditions_, "bar (a)", Twips(3240, 660, 780, 255));
  Label(fraConditions_, "Temperature:", Twips(120, 1020, 1800, 255));
  txtTemperature_ = NumberBox(fraConditions_, "txtTemperature", Twips(1920, 960, 1215, 315));
  Label(fraConditions_, "°C", Twips(3240, 1020, 780, 255));
  cmdCalculate_ = EditorButton(fraConditions_, "cmdCalculate", "&Calculate range", "");
  cmdCalculate_->setGeometry(Twips(3960, 900, 1455, 375));
  for (QLineEdit* box : {txtPup_, txtPdown_, txtTemperature_}) {
    box->setEnabled(false);
    box->installEventFilter(this);
  }
  for (const ConditionBoxOf& condition : ConditionBoxTable()) {
    connect(condition.box, &QLineEdit::textChanged, this,
            [this, which = condition.which] { ConditionBox_Change(which); });
  }
  connect(cmdCalculate_, &QPushButton::clicked, this, [this] { CalculateRange(); });

  fraController_ = Named(new QGroupBox("Controller settings", frame), "fraController");
  fraController_->setGeometry(Twips(120, 4140, 5520, 1020));
  Label(fraController_, "Speed:", Twips(120, 300, 720, 255));
  txtKspeed_ = NumberBox(fraController_, "txtKspeed", Twips(840, 240, 735, 315));
  txtKspeed_->installEventFilter(this);
  Label(fraController_, "*", Twips(1620, 240, 120, 255));
  isldKspeed_ = Named(new DoubleSlider(fraController_), "isldKspeed");
  isldKspeed_->setGeometry(Twips(1920, 180, 3480, 450));
  isldKspeed_->setToolTip("The controller speed for this fluidset");
  isldKspeed_->SetRange(0, 2);
  isldKspeed_->SetPosition(1);
  isldKspeed_->SetTickCount(3);
  Label(fraController_, "slower", Twips(1920, 660, 720, 255));
  auto* nominal = Label(fraController_, "nominal", Twips(3300, 660, 720, 255));
  nominal->setAlignment(Qt::AlignHCenter);
  auto* faster = Label(fraController_, "faster", Twips(4680, 660, 720, 255));
  faster->setAlignment(Qt::AlignRight);
  isldKspeed_->OnPositionChanged([this](double dPosition) { isldKspeed_PositionChange(dPosition); });
}

// The form's reading order: frame by frame from the top, left column before right inside each.
void frmEditFluidset::SetTabOrder() {
  const std::vector<QWidget*> order{cboUnitType_, cboUnit_,    txtCapacity_,    isldCapacity_, cboFluid_,
                                    txtPup_,      txtPdown_,   txtTemperature_, cmdCalculate_, txtKspeed_,
                                    isldKspeed_,  cmdEditMix_, cmdAdvanced_,    cmdOK_,        cmdCancel_};
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The load runs from the event loop, as it would inside the wait for the user, but the editor shows
// only once the load got past the questions about the instrument's state, which come over the main
// window before it; an editor that could not take its fluidset in never shows.
void frmEditFluidset::ShowModal(QWidget* owner) {
  if (owner) setParent(owner, windowFlags());
  QEventLoop loading;
  loading_ = &loading;
  connect(this, &QDialog::finished, &loading, &QEventLoop::quit);
  Form_Load();
  loading.exec();
  loading_ = nullptr;
  if (isVisible()) exec();
}

void frmEditFluidset::ShowOnScreen() {
  if (isVisible()) return;
  // Modal from its first sight on, as the wait for the user keeps it.
  setWindowModality(Qt::ApplicationModal);
  show();
}

void frmEditFluidset::Form_Load() {
  setWindowTitle(QString("Edit fluidset %1").arg(lFluidsetIndex_ + 1));
  setWindowIcon(ResourceIcon(kIconProgram));
  Image1_->setPixmap(ResourceBitmap(kBitmapEditorBanner));
  imgKVNActual_->setPixmap(ResourceBitmap(103));
  imgKVN_->setPixmap(ResourceBitmap(104));
  imgActual_->setPixmap(ResourceBitmap(105));
  if (auto failure = automation::Attempt([&] { GUI_Reset(); }))
    ReportResult("", failure->Description(), false);
  sPendingEvent_ = "Load";
  tmrEvents_->start();
  unsetCursor();
}

void frmEditFluidset::tmrEvents_Timer() {
  if (bBusy_) return;
  bBusy_ = true;
  tmrEvents_->stop();
  bool bClose = false;
  if (sPendingEvent_ == "Load") bClose = LoadSequence();
  bBusy_ = false;
  if (bClose) {
    QDialog::reject();
    return;
  }
  ShowOnScreen();
  if (loading_) loading_->quit();
}

void frmEditFluidset::CancelEdit() {
  if (bBusy_) return;
  QDialog::reject();
}

// The window's close button comes here; only a busy editor refuses.
void frmEditFluidset::reject() {
  if (bBusy_) return;
  QDialog::reject();
}

void frmEditFluidset::closeEvent(QCloseEvent* event) {
  if (bBusy_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Escape is Cancel only while Cancel may be pressed; the window's close button is not.
void frmEditFluidset::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (cmdCancel_->isEnabled()) cmdCancel_->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool frmEditFluidset::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblWarningDetails_ && event->type() == QEvent::MouseButtonRelease) {
    if (!bBusy_) ShowCaution();
    return true;
  }
  // Enter takes what a number box holds as leaving it does, the focus staying in the box.
  if (event->type() == QEvent::KeyPress && IsNumberBox(watched)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      LeaveNumberBox(watched);
      static_cast<QLineEdit*>(watched)->end(false);
      return true;
    }
  }
  // A box the program disables while it has the focus (a calculation starts) is not left by the user:
  // what it holds is not checked then.
  QObject* left = leaving_.Due(watched, event);
  if (left && IsNumberBox(left) && static_cast<QWidget*>(left)->isEnabled()) LeaveNumberBox(left);
  return QDialog::eventFilter(watched, event);
}

bool frmEditFluidset::IsNumberBox(const QObject* control) const {
  return control == txtPup_ || control == txtPdown_ || control == txtTemperature_ ||
         control == txtCapacity_ || control == txtKspeed_;
}

void frmEditFluidset::LeaveNumberBox(QObject* box) {
  if (box == txtCapacity_) {
    txtCapacity_LostFocus();
  } else if (box == txtKspeed_) {
    txtKspeed_LostFocus();
  } else {
    ConditionBox_LostFocus(static_cast<QLineEdit*>(box));
  }
}

KVNDataClassic::FluidSet& frmEditFluidset::Slot(std::int32_t lIndex) const {
  return *oData_->aoFluidSets(lIndex);
}

KVNDataClassic::FluidSet& frmEditFluidset::Scratch() const { return Slot(lFluidsetIndexTmp_); }

KVNDataClassic::InstrData& frmEditFluidset::Instrument() const { return *oData_->oInstrData(); }

void frmEditFluidset::ShowCaution() {
  AdvMsgBox box;
  box.ShowWarning("Attention", 0xFF, 0xFFFFFF);
  box.Show(CautionText(), automation::msgbox::kExclamation);
}

// The renderer converts tagged values with the editor's fluid and the conditions in the boxes.
void frmEditFluidset::HandOverWarningContext() {
  SetWarningContext(oFluidConfig_->oKVNFluid(), StrToDbl(txtPup_->text().toStdString()), "bar (a)",
                    StrToDbl(txtTemperature_->text().toStdString()), "°C",
                    cboUnit_->currentText().toStdString(), "g", "QQQQQQQQ", "mm");
}

void frmEditFluidset::ReportResult(std::string sWarning, std::string sError, bool bFatal) {
  // A capacity the program moved into the range weighs as a typed one it moves: it is said in a box
  // too, after whatever else the step has to say.
  if (bCapacityMoved_ && sError.empty())
    sWarning = sWarning.empty() ? sCapacityNotice_ : sWarning + "\r\n\r\n" + sCapacityNotice_;
  bCapacityMoved_ = false;
  HandOverWarningContext();
  if (oWarning_) RenderReportTexts(*oWarning_, oFluidConfig_->oKVNFluid(), sWarning, sError);
  if (!sWarning.empty()) {
    SetStatusInfo(sWarning);
    sCapacityNotice_.clear();
    // A warning the diagnostic box already shows needs no message box, unless the instrument was
    // given up: that is told in a box, where the user does not miss it.
    if (!bDiagnosticOfBoxes_ && lblDiagnostic_->text().toStdString().find(sWarning) != std::string::npos &&
        !InstrumentGone())
      return;
  } else if (sError.empty() && !sCapacityNotice_.empty()) {
    // A capacity the program put into the box itself is said where nothing else is.
    SetStatusInfo(sCapacityNotice_);
  } else {
    SetStatusInfo(sError.empty() ? ReadyStatus() : "Error");
  }
  sCapacityNotice_.clear();
  const EditorReport report = EditorReportOf(sWarning, sError, bFatal);
  if (!report.sMessage.empty()) automation::MsgBox(report.sMessage, report.lStyle, kProductName);
}

// A choice refused before anything was calculated: what the diagnostic box said belongs to the choice
// before, so it goes, and the refusal is said in its place.
void frmEditFluidset::ReportRefusal(const std::string& sWarning, const std::string& sError) {
  ShowDiagnostic("");
  ReportResult(sWarning, sError, false);
}

void frmEditFluidset::ShowDiagnostic(std::string sText) {
  HandOverWarningContext();
  if (oWarning_) oWarning_->ProcessWarning(sText);
  // A failed transfer is told in words above its technical line, as the reports do; a report's own
  // text tells them already.
  const std::string sMeanings = KVNBusComTalnetDLL::FailureMeaningsIn(sText);
  if (!sMeanings.empty() && sText.find(sMeanings) == std::string::npos) sText = sMeanings + "\r\n" + sText;
  calculationSaid_.sText = QString::fromStdString(sText);
  calculationSaid_.sFluid = cboFluid_->currentText();
  const KVNDataClassic::FluidSet& fs = Scratch();
  calculationSaid_.adConditions = {fs.dPup, fs.dPdown, fs.dFluidTemp};
  calculationSaid_.bBoxChangedSince = false;
  JudgeDiagnostic();
}

void frmEditFluidset::GUI_DisableAll() {
  for (QWidget* control : std::initializer_list<QWidget*>{cboFluid_, cboUnitType_, cmdAdvanced_, cmdEditMix_,
                                                          txtCapacity_, isldCapacity_, cboUnit_, isldKspeed_,
                                                          txtKspeed_, cmdOK_, cmdCancel_}) {
    control->setEnabled(false);
  }
}

void frmEditFluidset::Open(QWidget* control, bool bOpen) {
  control->setEnabled(bOpen && sPendingEvent_ == "Ready");
}

void frmEditFluidset::SetStatusInfo(const std::string& sStatus) { statusPanel_->Show(sStatus); }

}  // namespace Mervane
