// The main window's shell: controls and menus, status bar, report, clearing, the views of the
// window, the calculation-mode button and the close sequence.
#include "app/frm_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/fluidset_list_rules.h"
#include "app/core/main_window_rules.h"
#include "app/core/owed_at_close_question.h"
#include "app/core/report_texts.h"
#include "app/core/safe_state_texts.h"
#include "app/core/twips.h"
#include "app/error_logging_prompter.h"
#include "app/named_widget.h"
#include "app/override_cursor.h"
#include "app/program_info.h"
#include "app/resource_pictures.h"
#include "app/status_label.h"
#include "app/status_panel.h"
#include "app/wrapped_label.h"
#include "automation/product_versions.h"
#include "automation/prompter.h"
#include "automation/resume_next.h"
#include "automation/text.h"

namespace Mervane {

namespace {

constexpr const char* kFrmMainModule = "frmMain";
constexpr const char* kInterfaceOnlyText =
    "The connected instrument is an interface only instrument. Only the fieldbus settings can be changed.";

struct LegendRow {
  std::int32_t lKindBits;
  const char* sName;
  int iTopTwips;
};

// The legend in the order of its rows: factory actual fluid calibration, factory set, actual.
constexpr std::array<LegendRow, 3> kLegend{
    LegendRow{kFluidsetFactorySet | kFluidsetActualCalibration, "KVNActual", 2760},
    LegendRow{kFluidsetFactorySet, "KVN", 3000}, LegendRow{kFluidsetActualCalibration, "Actual", 3240}};

QPushButton* Button(QWidget* parent, const char* sName, const char* sCaption, const char* sTip) {
  auto* button = Named(new QPushButton(sCaption, parent), sName);
  button->setToolTip(sTip);
  return button;
}

// The report of the texts with their tagged values rendered; each step that fails is passed over.
Report RenderedReport(clsWarning* oWarning, FluidConfigPort* oFluidConfig, std::string sWarning,
                      std::string sError) {
  automation::Attempt([&] {
    if (!oFluidConfig || !oWarning) return;
    RenderReportTexts(*oWarning, oFluidConfig->oKVNFluid(), sWarning, sError);
  });
  return ReportOf(sWarning, sError);
}

// The instrument held in its safe state now, by its serial number and its model and ident.
struct HeldInstrument {
  std::string sSerialNr;
  KVNFluidConfigDLL::InstrumentIdentity identity;

  // The work is owed to it: its serial number, and its model and ident where the record names them.
  bool IsOwed(const KVNFluidConfigDLL::WorkOwed& work) const {
    return work.sSerialNr == sSerialNr && (!work.identity || work.identity->IsOf(identity));
  }
};

// While the close works on the instrument, the window's close requests go no further than the
// window's own close event. Qt counts the window as closing from the first request on, so another
// request the window manager delivers meanwhile (the close box pressed again, the session ending)
// would take the window off the screen at once, the work still running without it.
class CloseRequestsHeldOff final : public QObject {
 public:
  explicit CloseRequestsHeldOff(QWidget& window) : shown_(window.windowHandle()) {
    if (shown_) shown_->installEventFilter(this);
  }
  ~CloseRequestsHeldOff() override {
    if (shown_) shown_->removeEventFilter(this);
  }
  CloseRequestsHeldOff(const CloseRequestsHeldOff&) = delete;
  CloseRequestsHeldOff& operator=(const CloseRequestsHeldOff&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != shown_ || event->type() != QEvent::Close) return false;
    event->ignore();
    return true;
  }

 private:
  QPointer<QWindow> shown_;
};

}  // namespace

frmMain::frmMain(MainWindowServices services) : services_(std::move(services)) {
  errorBoxesLogged_.emplace(
      std::make_shared<ErrorLoggingPrompter>(automation::Current<automation::Prompter>(), oDebug()));
  CreateControls();
  CreateMenus();
  SetTabOrder();
  if (auto debug = oDebug()) {
    const std::int32_t lID = debug->Push(kFrmMainModule, "Form_Initialize");
    const auto failure = automation::Attempt([&] { lClassID_ = debug->LogClassInit("Main"); });
    if (failure) debug->Error(lID, *failure);
    debug->Pop(lID);
  }
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    if (bBusy_) {
      if (manager.allowsInteraction()) manager.cancel();
      return;
    }
    close();
  });
}

frmMain::~frmMain() = default;

std::shared_ptr<KVNDebugDLL::Application> frmMain::oDebug() const {
  return services_.general ? services_.general->oDebug() : nullptr;
}

std::shared_ptr<KVNSettings::Setting> frmMain::oSetting() const {
  return services_.general ? services_.general->oSetting() : nullptr;
}

std::string frmMain::sProductName() const {
  return std::string(automation::ProductVersionOf(kProductName).sProductName);
}

int frmMain::PixelsOf(double dTwips) const { return TwipsToPixels(dTwips, logicalDpiY()); }

double frmMain::TwipsOf(int iPixels) const { return PixelsToTwips(iPixels, logicalDpiY()); }

QRect frmMain::Twips(int left, int top, int width, int height) const {
  return {PixelsOf(left), PixelsOf(top), PixelsOf(width), PixelsOf(height)};
}

void frmMain::CreateControls() {
  // The places in twips are made for an 8-point font.
  QFont font = this->font();
  font.setPointSize(8);
  setFont(font);
  auto* central = new QWidget(this);
  setCentralWidget(central);
  Image1_ = Named(new QLabel(central), "Image1");

  fraInstrument_ = Named(new QGroupBox("Instrument", central), "fraInstrument");
  lblTxtCommunication_ = Named(new QLabel("Interface", fraInstrument_), "lblTxtCommunication");
  lblTxtCommunication_->setGeometry(Twips(240, 375, 1000, 255));
  cboCom_ = Named(new QComboBox(fraInstrument_), "cboCom");
  cboCom_->setToolTip("Select the interface to the instrument");
  cboCom_->setGeometry(Twips(1200, 300, 2535, 375));
  Label1_ = Named(new QLabel("Address", fraInstrument_), "Label1");
  Label1_->setGeometry(Twips(240, 795, 1000, 255));
  Label1_->hide();
  cboInstrument_ = Named(new QComboBox(fraInstrument_), "cboInstrument");
  cboInstrument_->setToolTip("The address of the instrument");
  cboInstrument_->setGeometry(Twips(1200, 720, 1200, 375));
  cboInstrument_->hide();
  connect(cboInstrument_, &QComboBox::currentIndexChanged, this, [this] { cboInstrument_Click(); });
  iSwitchLedConnect_ = Named(new SwitchLed(fraInstrument_), "iSwitchLedConnect");
  iSwitchLedConnect_->setText(kSwitchCaptionOff);
  connect(iSwitchLedConnect_, &QAbstractButton::toggled, this, [this] { iSwitchLedConnect_OnChange(); });
  chkDemo_ = Named(new QCheckBox("Offline DEMO data", fraInstrument_), "chkDemo");
  chkDemo_->hide();
  connect(chkDemo_, &QCheckBox::toggled, this, [this] { chkDemo_Click(); });
  cmdSwitchOxal_ = Button(fraInstrument_, "cmdSwitchOxal", "Switch &Oxal", "");
  cmdSwitchOxal_->setGeometry(Twips(3840, 300, 1335, 375));
  cmdSwitchOxal_->hide();
  connect(cmdSwitchOxal_, &QPushButton::clicked, this, [this] { cmdSwitchOxal_Click(); });
  lblTxtInstrument_ = Named(new QLabel("Instrument:", fraInstrument_), "lblTxtInstrument");
  lblTxtInstrument_->setGeometry(Twips(240, 1095, 1000, 255));
  lblInstrInfo_ = Named(new QLabel(fraInstrument_), "lblInstrInfo");

  // The warning strip lies behind the fluidset frame, which hides it while that frame shows.
  lblWarningBackground_ = Named(new QLabel(central), "lblWarningBackground");
  lblWarningBackground_->setAutoFillBackground(true);
  lblWarningBackground_->setStyleSheet("background-color: rgb(255, 255, 192);");
  imgWarning_ = Named(new QLabel(central), "imgWarning");
  imgWarning_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(PixelsOf(480)));
  lblWarning_ = Named(new WrappedLabel(central, kInterfaceOnlyText), "lblWarning");
  for (QWidget* strip : std::initializer_list<QWidget*>{lblWarningBackground_, imgWarning_, lblWarning_})
    strip->hide();

  fraFluidsets_ = Named(new QGroupBox("Fluidsets", central), "fraFluidsets");
  grdFluidsets_ = Named(new FluidsetGrid(fraFluidsets_), "grdFluidsets");
  grdFluidsets_->move(PixelsOf(240), PixelsOf(360));
  grdFluidsets_->installEventFilter(this);
  grdFluidsets_->viewport()->installEventFilter(this);
  connect(grdFluidsets_, &QTableWidget::currentCellChanged, this,
          [this](int iRow) { grdFluidsets_SelChange(iRow); });
  connect(grdFluidsets_, &QTableWidget::cellDoubleClicked, this, [this] { grdFluidsets_DblClick(); });
  cmdActivate_ = Button(fraFluidsets_, "cmdActivate", "&Activate",
                        "Activate the currently selected fluidset in the instrument");
  cmdEdit_ = Button(fraFluidsets_, "cmdEdit", "&Edit", "Edit the currently selected fluidset");
  cmdAdd_ = Button(fraFluidsets_, "cmdAdd", "A&dd", "Add a new fluidset");
  cmdRemove_ = Button(fraFluidsets_, "cmdRemove", "Re&move",
                      "Remove the currently selected fluidset from the instrument");
  cmdActivate_->setGeometry(Twips(240, 2880, 975, 375));
  cmdAdd_->setGeometry(Twips(2400, 2880, 975, 375));
  cmdRemove_->setGeometry(Twips(3480, 2880, 975, 375));
  connect(cmdActivate_, &QPushButton::clicked, this, [this] { cmdActivate_Click(); });
  connect(cmdEdit_, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
  connect(cmdAdd_, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
  connect(cmdRemove_, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
  for (std::size_t i = 0; i < kLegend.size(); ++i) {
    const std::string sName = kLegend.at(i).sName;
    imgLegend_.at(i) = new QLabel(fraFluidsets_);
    imgLegend_.at(i)->setObjectName(QString::fromStdString("img" + sName));
    imgLegend_.at(i)->setGeometry(Twips(4920, kLegend.at(i).iTopTwips, 330, 210));
    imgLegend_.at(i)->setAlignment(Qt::AlignCenter);
    lblLegend_.at(i) =
        new QLabel(QString::fromStdString(FluidsetKindOf(kLegend.at(i).lKindBits).sCaption), fraFluidsets_);
    lblLegend_.at(i)->setObjectName(QString::fromStdString("lbl" + sName));
    lblLegend_.at(i)->setGeometry(Twips(5280, kLegend.at(i).iTopTwips, 2625, 255));
    imgLegend_.at(i)->hide();
    lblLegend_.at(i)->hide();
  }
  lblDemo_ = Named(new QLabel("DEMO", fraFluidsets_), "lblDemo");
  lblDemo_->setGeometry(Twips(4920, 2520, 1000, 255));
  lblDemo_->hide();

  fraProductionTestMode_ = Named(new QGroupBox("Production test mode", central), "fraProductionTestMode");
  CreateProductionTestPanel();

  auto* status = Named(new StatusLabel(this), "staStatus");
  staStatus_ = status;
  statusBar()->addWidget(staStatus_, 1);
  statusPanel_ = new StatusPanel(status);
  prgStatus_ = new StatusProgress(this);
  statusBar()->addPermanentWidget(prgStatus_);
  statusBar()->setSizeGripEnabled(false);
}

void frmMain::CreateMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  mnuPrintLabel_ = file->addAction("&Print label");
  mnuPrintLabel_->setShortcut(QKeySequence("Ctrl+P"));
  mnuPrintLabel_->setEnabled(false);
  connect(mnuPrintLabel_, &QAction::triggered, this, [this] { mnuPrintLabel_Click(); });
  mnuSaveFluidsetFile_ = file->addAction("&Save fluidset file");
  mnuSaveFluidsetFile_->setVisible(false);
  mnuSaveFluidsetFile_->setEnabled(false);
  mnuExit_ = file->addAction("E&xit");
  mnuExit_->setShortcut(QKeySequence("Ctrl+F4"));
  connect(mnuExit_, &QAction::triggered, this, [this] {
    if (!bBusy_) close();
  });
  QMenu* communication = menuBar()->addMenu("&Communication");
  mnuOpenCommunication_ = communication->addAction("&Open communication");
  mnuOpenCommunication_->setShortcut(QKeySequence(Qt::Key_F3));
  connect(mnuOpenCommunication_, &QAction::triggered, this, [this] { mnuOpenCommunication_Click(); });
  mnuCloseCommunication_ = communication->addAction("&Close communication");
  mnuCloseCommunication_->setShortcut(QKeySequence(Qt::Key_F4));
  mnuCloseCommunication_->setEnabled(false);
  connect(mnuCloseCommunication_, &QAction::triggered, this,
          [this] { iSwitchLedConnect_->setChecked(false); });
  mnuChangeFieldbus_ = communication->addAction("Change &fieldbus settings");
  mnuChangeFieldbus_->setShortcut(QKeySequence(Qt::Key_F5));
  mnuChangeFieldbus_->setEnabled(false);
  connect(mnuChangeFieldbus_, &QAction::triggered, this, [this] { mnuChangeFieldbusAddress_Click(); });
  mnuProductionTestMode_ = communication->addAction("Production &test mode");
  mnuProductionTestMode_->setShortcut(QKeySequence("Ctrl+T"));
  mnuProductionTestMode_->setCheckable(true);
  mnuProductionTestMode_->setVisible(false);
  mnuProductionTestMode_->setEnabled(false);
  connect(mnuProductionTestMode_, &QAction::triggered, this, [this] { mnuProductionTestMode_Click(); });
  QMenu* help = menuBar()->addMenu("&Help");
  mnuAbout_ = help->addAction("&About");
  // Like every other action, About ends with its report, which replaces an earlier one's status.
  connect(mnuAbout_, &QAction::triggered, this, [this] {
    const auto failure = automation::Attempt([&] { services_.dialogs->ShowAbout(this); });
    ShowErrorAndWarning("", failure ? failure->Description() : "");
  });
}

void frmMain::SetTabOrder() {
  const std::array<QWidget*, 10> order{cboCom_,        iSwitchLedConnect_, chkDemo_, grdFluidsets_,
                                       cmdActivate_,   cmdEdit_,           cmdAdd_,  cmdRemove_,
                                       cmdSwitchOxal_, cboInstrument_};
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
}

void frmMain::InitializeLayout() {
  setWindowIcon(ResourceIcon(kIconProgram));
  lApp_ = 1;
  Image1_->setPixmap(ResourceBitmap(kBitmapBanner));
  Image1_->setGeometry(Twips(0, 0, 8295, 750));
  for (std::size_t i = 0; i < kLegend.size(); ++i)
    imgLegend_.at(i)->setPixmap(ResourceBitmap(FluidsetKindOf(kLegend.at(i).lKindBits).iPicture));
  fraInstrument_->setGeometry(Twips(120, 840, 8055, 1455));
  iSwitchLedConnect_->setGeometry(Twips(5280, 240, 2535, 375));
  chkDemo_->setGeometry(Twips(5280, 720, 2535, 255));
  // The instrument text follows its caption after a blank, however wide the font draws the caption.
  const QRect info = Twips(1200, 1095, 6735, 255);
  const int iInfoLeft = std::max(
      info.left(), lblTxtInstrument_->x() +
                       lblTxtInstrument_->fontMetrics().horizontalAdvance(lblTxtInstrument_->text() + ' '));
  lblInstrInfo_->setGeometry(iInfoLeft, info.top(), info.right() + 1 - iInfoLeft, info.height());
  fraProductionTestMode_->hide();
  fraProductionTestMode_->setGeometry(Twips(120, 2400, 8055, 3615));
  fraFluidsets_->setGeometry(Twips(120, 2400, 8055, 3615));
  for (QPushButton* button : {cmdActivate_, cmdEdit_, cmdAdd_, cmdRemove_}) button->show();
  cmdEdit_->setGeometry(Twips(1320, 2880, 975, 375));
  lblWarningBackground_->setGeometry(Twips(120, 5640, 8055, 495));
  lblWarning_->setGeometry(Twips(720, 5700, 7335, 375));
  imgWarning_->setGeometry(Twips(240, 5685, 400, 400));
  mnuChangeFieldbus_->setVisible(true);
  mnuPrintLabel_->setVisible(true);
  mnuProductionTestMode_->setVisible(false);
  setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                  Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint) &
                 ~Qt::WindowMaximizeButtonHint);
  setFixedSize(PixelsOf(8385), PixelsOf(7155));
}

void frmMain::PlaceLegend() {
  // A ninth row reaches below the legend's first row: the legend moves down to start under the grid.
  const int iShift =
      std::max(0, grdFluidsets_->geometry().bottom() + 1 - PixelsOf(kLegend.front().iTopTwips));
  for (std::size_t i = 0; i < kLegend.size(); ++i) {
    const int iTop = PixelsOf(kLegend.at(i).iTopTwips) + iShift;
    imgLegend_.at(i)->move(imgLegend_.at(i)->x(), iTop);
    lblLegend_.at(i)->move(lblLegend_.at(i)->x(), iTop);
  }
}

void frmMain::SetStatusInfo(const std::string& sStatus) { statusPanel_->Show(sStatus); }

void frmMain::ShowStatusOf(std::string sWarning, std::string sError) {
  const Report report =
      RenderedReport(oWarning_.get(), oFluidConfig_.get(), std::move(sWarning), std::move(sError));
  automation::Attempt([&] { SetStatusInfo(report.sStatus); });
}

void frmMain::ShowErrorAndWarning(std::string sWarning, std::string sError, bool bEndsTheProgram) {
  const Report report =
      RenderedReport(oWarning_.get(), oFluidConfig_.get(), std::move(sWarning), std::move(sError));
  automation::Attempt([&] { SetStatusInfo(report.sStatus); });
  if (report.sMessage.empty()) return;
  // The prompter logs a box with the critical icon; one that only warns is logged here.
  if (bEndsTheProgram && report.lStyle != automation::msgbox::kCritical) {
    automation::Attempt([&] {
      if (const auto debug = oDebug()) LogShownError(*debug, report.sMessage);
    });
  }
  automation::Attempt([&] {
    const OverrideCursorGuard pointer;
    automation::MsgBox(report.sMessage, report.lStyle | automation::msgbox::kOkOnly, sProductName());
  });
}

void frmMain::GUI_ClearAll() {
  auto debug = oDebug();
  const std::int32_t lID = debug ? debug->Push(kFrmMainModule, "GUI_ClearAll") : -1;
  automation::ResumeNext steps([&](const automation::RuntimeError& failure) { ErrorOf(lID, failure); });
  abNotWritten_.fill(false);
  steps.Run([&] {
    if (!oData_) return;
    const std::string sSerialNr = oData_->oInstrData()->sSerialNr;
    oData_->Clear();
    oData_->oInstrData()->sSerialNr = sSerialNr;
  });
  // Disconnected before the list is filled again, which then marks no fluidset active.
  steps.Run([&] {
    bMRMF_ = false;
    bConnected_ = false;
  });
  steps.Run([&] {
    if (!oData_) return;
    ShowInstrumentInfo();
    FillFluidsetGrid();
  });
  steps.Run([&] { iSelectedRow_ = 0; });
  steps.Run([&] { EnableFluidsetButtons(); });
  steps.Run([&] { SetStatusInfo(steps.Failures() > 0 ? "Error" : "Ready"); });
  if (debug) debug->Pop(lID);
}

void frmMain::GUI_SwitchView(bool bTestMode, bool bInterfaceOnly) {
  fraFluidsets_->setVisible(!bTestMode && !bInterfaceOnly);
  cmdActivate_->setVisible(!bTestMode);
  iSwitchLedConnect_->setVisible(!bTestMode);
  fraProductionTestMode_->setVisible(bTestMode);
  for (QWidget* strip : std::initializer_list<QWidget*>{lblWarningBackground_, lblWarning_, imgWarning_}) {
    strip->setVisible(bInterfaceOnly);
  }
}

void frmMain::cmdSwitchOxal_Click() {
  const CalcModeStep step = NextCalcMode(sCalcMode_);
  sCalcMode_ = step.sCalcMode;
  if (!step.sStatus.empty()) SetStatusInfo(step.sStatus);
}

std::string frmMain::ErrorOf(std::int32_t lID, const automation::RuntimeError& failure) const {
  auto debug = oDebug();
  return debug ? debug->Error(lID, KVNDebugDLL::Error(failure)) : failure.Description();
}

// The close holds the poll and every other action off, as an action does: its boxes and its waits
// on the instrument and on the records folder handle window events, among them the poll's tick and a
// second close, which is ignored. The window stays on the screen with its bar running until the work
// on the instrument is done.
void frmMain::closeEvent(QCloseEvent* event) {
  if (bBusy_) {
    event->ignore();
    return;
  }
  bool bStays = false;
  if (!bClosed_) {
    bBusy_ = true;
    const CloseRequestsHeldOff heldOff(*this);
    if (tmrVerifyConnection_) tmrVerifyConnection_->Stop();
    prgStatus_->Busy();
    bStays = ConnectForWhatIsOwed();
    if (!bStays) CloseSequence();
    prgStatus_->Idle();
    bBusy_ = false;
  }
  if (bStays) {
    EnableVerifyTimer(iSwitchLedConnect_->isChecked() && bPollInstrument_);
    event->ignore();
    return;
  }
  event->accept();
}

// What the program owes an instrument is kept for the next start, but the user may rather have it
// put right now. The instrument held now is owed its work at once, as a connection puts it right,
// with the work's own questions; what the user leaves for later there waits for its next connection,
// as the report says, and is not asked about again. For any other instrument Yes keeps the window
// open and connects: what is owed is put right as a connection begins, so a connected instrument is
// connected anew.
bool frmMain::ConnectForWhatIsOwed() {
  if (!oFluidConfig_) return false;
  std::optional<HeldInstrument> held;
  if (bConnected_ && bSafeState() && !IsInterfaceOnlyInstrument() && oData_) {
    const auto& oInstrData = *oData_->oInstrData();
    held = HeldInstrument{std::string(automation::TrimEnd(oInstrData.sSerialNr)),
                          {std::string(automation::TrimEnd(oInstrData.sKVNModel)), oInstrData.lIdentNr}};
    if (!oFluidConfig_->OwedWork(held->sSerialNr).empty()) PutRightWhatIsOwed();
  }
  std::vector<OwedInstrument> owed;
  bool bReturnAsked = false;
  bool bReturnAgreed = false;
  for (const KVNFluidConfigDLL::WorkOwed& work : oFluidConfig_->WorkOwedToEachInstrument()) {
    if (work.asWork.empty() || (held && held->IsOwed(work))) continue;
    // An instrument whose records owe the return of its controller's mode and nothing else is asked
    // the return question the leave asks, one at a time: the instruments owed anything else are
    // asked about at the close that follows its return. The records are those the question names
    // (the file for an instrument this run has left), never this run's memory of how it left it:
    // another copy may have given the mode back since, or left other work. A controller disabled
    // already before is offered no return: its next connection asks.
    if (!held && !bReturnAsked && work.asWork.size() == 1 && work.lControlMode &&
        *work.lControlMode != kControlModeDisabled) {
      bReturnAsked = true;
      bReturnAgreed = ReturnAgreedAtClose(*work.lControlMode);
      if (bReturnAgreed) {
        returnAgreedAtClose_ = ReturnAgreed{work.sSerialNr, *work.lControlMode};
        break;
      }
      continue;
    }
    owed.push_back({work.sSerialNr, work.asWork, work.identity ? work.identity->Named() : std::string()});
  }
  if (!bReturnAgreed) {
    if (owed.empty()) return false;
    const automation::PromptAnswer answer =
        automation::MsgBox(OwedAtCloseQuestion(owed),
                           automation::msgbox::kYesNo | automation::msgbox::kExclamation, sProductName());
    if (answer != automation::PromptAnswer::Yes) return false;
  }
  // The connection starts once the close event is over.
  QTimer::singleShot(0, this, [this] {
    if (bConnected_) iSwitchLedConnect_->setChecked(false);
    iSwitchLedConnect_->setChecked(true);
  });
  return true;
}

// Every step runs, also after one that failed; a failure goes to the diagnostics object.
void frmMain::CloseSequence() {
  bClosed_ = true;
  auto debug = oDebug();
  const std::int32_t lID = debug ? debug->Push(kFrmMainModule, "Form_Unload") : -1;
  automation::ResumeNext steps([&](const automation::RuntimeError& failure) { ErrorOf(lID, failure); });
  std::string sWarning;
  std::string sError;
  // A connected instrument leaves its safe state before the bus closes.
  steps.Run([&] {
    if (oBusCom_) sError = StopCommunication(sWarning);
  });
  steps.Run([&] { oBusCom_.reset(); });
  steps.Run([&] { GUI_ClearAll(); });
  steps.Run([&] { ShowErrorAndWarning(sWarning, sError); });
  std::optional<OverrideCursorGuard> hourglass;
  steps.Run([&] {
    SetStatusInfo("Terminating");
    hourglass.emplace(Qt::WaitCursor);
  });
  steps.Run([&] {
    oData_.reset();
    oFluidConfig_.reset();
    oWarning_.reset();
  });
  // A refused start (a second copy, no interface, a failed load) keeps the choices of the user
  // and of the copy that runs; an empty interface list leaves the stored interface alone. A file
  // that cannot be written is named to the user, once, since what was chosen is lost with it.
  if (!bCancel_) {
    std::vector<std::string> asLost;
    const auto save = [&](const std::function<void()>& step) {
      const auto failure = automation::Attempt(step);
      if (!failure) return;
      ErrorOf(lID, *failure);
      if (std::ranges::find(asLost, failure->Description()) == asLost.end())
        asLost.push_back(failure->Description());
    };
    save([&] {
      if (cboCom_->count() > 0)
        SaveSetting(SettingFile::kUser, "Options", "Interface", cboCom_->currentText().toStdString());
    });
    save([&] {
      SaveSetting(SettingFile::kCommon, "Options", "ProductionTestMode",
                  mnuProductionTestMode_->isChecked() ? "True" : "False");
    });
    save([&] { StoreCurrentWindowSettings(); });
    if (!asLost.empty()) {
      bSettingsLost_ = true;
      std::string sLost;
      for (const std::string& sFailure : asLost) sLost += (sLost.empty() ? "" : "\r\n") + sFailure;
      hourglass.reset();
      steps.Run([&] { ShowErrorAndWarning(SettingsNotSavedText(), sLost); });
    }
  }
  steps.Run([&] {
    if (debug) debug->LogClassTerm(lClassID_);
  });
  if (debug) debug->Pop(lID);
  debug.reset();
  steps.Run([&] { services_.general.reset(); });
  hourglass.reset();
}

}  // namespace Mervane
