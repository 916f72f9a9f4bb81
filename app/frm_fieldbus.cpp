/*
 * A modal dialog that shows the instrument's fieldbus settings and sends a changed address, baud
 * rate or parity to the configuration engine. ShowModal fills the boxes from the instrument data
 * and then blocks. OK turns the boxes into a request, compares it with the settings held now, asks
 * the user, and has the engine make the change. The setters for the data object, the engine and
 * the conversation must run before ShowModal. kind_, chosen while loading, decides which boxes
 * count and how each later check and message reads, and bBusy_ keeps OK from running twice and the
 * dialog from being cancelled meanwhile.
 */
#include "app/frm_fieldbus.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/core/twips.h"
#include "app/named_widget.h"
#include "app/override_cursor.h"
#include "app/program_info.h"
#include "app/resource_pictures.h"
#include "app/status_label.h"
#include "app/status_panel.h"
#include "automation/product_versions.h"
#include "automation/prompter.h"
#include "automation/resume_next.h"

namespace Mervane {

namespace {

constexpr const char* kFrmFieldbusModule = "frmFieldbus";

// With nothing but blanks, or with empty text, find_last_not_of gives npos, and npos + 1 wraps to
// 0, so the result is empty. For "ABC  " the last other character is at 2, and substr(0, 3) keeps
// "ABC".
std::string TrailingBlanksRemoved(const std::string& sText) {
  return sText.substr(0, sText.find_last_not_of(' ') + 1);
}

std::string ProductName() { return std::string(automation::ProductVersionOf(kProductName).sProductName); }

}  // namespace

frmFieldbus::frmFieldbus(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName("frmFieldbus");
  setWindowTitle("Fieldbus settings");
  setModal(true);
  CreateControls();
}

frmFieldbus::~frmFieldbus() {
  // lClassID_ is the number LogClassInit gave, so the entry made there is the one ended here.
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
}

void frmFieldbus::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  if (oDebug_) lClassID_ = oDebug_->LogClassInit("frmFb");
}

void frmFieldbus::CreateControls() {
  QFont font = this->font();
  font.setPointSize(8);
  setFont(font);
  const double dpi = logicalDpiY();
  // A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and a button 1215 wide takes 81
  // pixels. All positions go through this one conversion and keep their proportions at other
  // resolutions.
  const auto twips = [dpi](int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left, dpi), TwipsToPixels(top, dpi), TwipsToPixels(width, dpi),
                 TwipsToPixels(height, dpi));
  };
  auto* form = new QWidget(this);
  form->setFixedSize(TwipsToPixels(4575, dpi), TwipsToPixels(2760, dpi));
  auto* fraFieldbus = Named(new QGroupBox("Fieldbus settings", form), "fraFieldbus");
  fraFieldbus->setGeometry(twips(120, 120, 4335, 2010));
  lblFieldbus_ = Named(new QLabel("Fieldbus", fraFieldbus), "lblFieldbus");
  lblFieldbus_->setGeometry(twips(240, 375, 1335, 255));
  cboFieldbus_ = Named(new QComboBox(fraFieldbus), "cboFieldbus");
  cboFieldbus_->setGeometry(twips(1680, 300, 2415, 315));
  lblAddress_ = Named(new QLabel("Address", fraFieldbus), "lblAddress");
  lblAddress_->setGeometry(twips(240, 795, 1335, 255));
  txtAddress_ = Named(new QLineEdit("0", fraFieldbus), "txtAddress");
  txtAddress_->setAlignment(Qt::AlignRight);
  txtAddress_->setGeometry(twips(1680, 720, 2415, 315));
  lblBaudrate_ = Named(new QLabel("Baudrate", fraFieldbus), "lblBaudrate");
  lblBaudrate_->setGeometry(twips(240, 1215, 1335, 255));
  cboBaudrate_ = Named(new QComboBox(fraFieldbus), "cboBaudrate");
  cboBaudrate_->setGeometry(twips(1680, 1140, 2415, 315));
  lblParity_ = Named(new QLabel("Parity", fraFieldbus), "lblParity");
  lblParity_->setGeometry(twips(240, 1635, 1335, 255));
  cboParity_ = Named(new QComboBox(fraFieldbus), "cboParity");
  cboParity_->setGeometry(twips(1680, 1560, 2415, 315));
  cmdOK_ = Named(new QPushButton("OK", form), "cmdOK");
  cmdOK_->setGeometry(twips(1920, 2280, 1215, 375));
  // Enter presses OK, or the button that has the focus.
  cmdOK_->setDefault(true);
  cmdCancel_ = Named(new QPushButton("Cancel", form), "cmdCancel");
  cmdCancel_->setGeometry(twips(3240, 2280, 1215, 375));
  connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  // These signals also fire while Form_Load fills the boxes; BoxChanged then returns at once, as
  // no refusal is shown yet.
  connect(txtAddress_, &QLineEdit::textChanged, this, [this] { BoxChanged(); });
  connect(cboBaudrate_, &QComboBox::currentIndexChanged, this, [this] { BoxChanged(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
  setTabOrder(txtAddress_, cboBaudrate_);
  setTabOrder(cboBaudrate_, cboParity_);
  setTabOrder(cboParity_, cmdOK_);
  setTabOrder(cmdOK_, cmdCancel_);

  auto* bar = new QStatusBar(this);
  bar->setSizeGripEnabled(false);
  // The window is small and what it says is read whole: the question waiting, what the instrument
  // holds after a change.
  auto* status = Named(new StatusLabel(bar, WideStatus::kWrapped), "staStatus");
  staStatus_ = status;
  bar->addWidget(staStatus_, 1);
  statusPanel_ = new StatusPanel(status);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(form);
  layout->addWidget(bar);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// lID must be the number Push returned for the calling method. Without a diagnostics object the
// failure's own description serves as the text.
std::string frmFieldbus::ErrorOf(std::int32_t lID, const automation::RuntimeError& failure) const {
  return oDebug_ ? oDebug_->Error(lID, KVNDebugDLL::Error(failure)) : failure.Description();
}

// Keeps only the address of kind, so the kind must outlive the dialog. Items are appended, which
// is why Form_Load empties the fieldbus and baud rate lists first. A box is usable only when
// kEnabled; kHidden removes it together with its label, and any other state leaves it visible but
// disabled.
void frmFieldbus::ApplyKind(const FieldbusKind& kind) {
  kind_ = &kind;
  if (IsKnownFieldbus(kind)) cboFieldbus_->addItem(QString::fromStdString(oData_->oInstrData()->sFieldbus));
  for (const char* sBaudrate : kind.asBaudrates) cboBaudrate_->addItem(sBaudrate);
  lblAddress_->setText(kind.sAddressLabel);
  cboBaudrate_->setEnabled(kind.baudrateBox == BoxState::kEnabled);
  cboParity_->setEnabled(kind.parityBox == BoxState::kEnabled);
  for (QWidget* widget : {static_cast<QWidget*>(lblBaudrate_), static_cast<QWidget*>(cboBaudrate_)})
    widget->setVisible(kind.baudrateBox != BoxState::kHidden);
  for (QWidget* widget : {static_cast<QWidget*>(lblParity_), static_cast<QWidget*>(cboParity_)})
    widget->setVisible(kind.parityBox != BoxState::kHidden);
}

// Each step runs, also after one that failed; a failure goes to the diagnostics object.
void frmFieldbus::Form_Load() {
  const std::int32_t lID = oDebug_ ? oDebug_->Push(kFrmFieldbusModule, "Form_Load") : -1;
  automation::ResumeNext steps([&](const automation::RuntimeError& failure) { ErrorOf(lID, failure); });
  steps.Run([&] { setWindowIcon(ResourceIcon(kIconProgram)); });
  steps.Run([&] {
    lblAddress_->setText("Address");
    cboFieldbus_->clear();
    cboBaudrate_->clear();
    // Every box starts disabled and visible, so if ApplyKind fails, the later steps find disabled
    // boxes and take their fallback branches.
    for (QComboBox* box : {cboFieldbus_, cboBaudrate_, cboParity_}) box->setEnabled(false);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{lblBaudrate_, cboBaudrate_, lblParity_, cboParity_})
      widget->setVisible(true);
    cboParity_->clear();
    for (const char* sParity : kFieldbusParities) cboParity_->addItem(sParity);
  });
  const auto instrument = oData_->oInstrData();
  // Has to come after the lists are emptied and before the steps below, which depend on the
  // entries and enabled states it sets.
  steps.Run([&] { ApplyKind(FieldbusKindOf(instrument->sFieldbus)); });
  // An unknown fieldbus adds no entry, so count() - 1 is -1 and nothing is selected; with one
  // entry the index is 0.
  steps.Run([&] { cboFieldbus_->setCurrentIndex(cboFieldbus_->count() - 1); });
  steps.Run([&] { txtAddress_->setText(QString::number(instrument->lFieldbusAddress)); });
  steps.Run([&] {
    // A baud rate that is not in the list gives -1 from findText and leaves the box blank. A
    // disabled box shows its last entry instead of the stored rate.
    cboBaudrate_->setCurrentIndex(cboBaudrate_->isEnabled()
                                      ? cboBaudrate_->findText(QString::number(instrument->lFieldbusBaudrate))
                                      : cboBaudrate_->count() - 1);
  });
  steps.Run([&] {
    if (!cboParity_->isEnabled()) {
      cboParity_->setCurrentIndex(cboParity_->count() - 1);
      return;
    }
    // The stored parity is used directly as the index into the list filled from kFieldbusParities,
    // so the order of that list matters. The value -1 means no choice: the box is disabled and
    // blank, and Boxes() then reports it as disabled.
    const std::int32_t lParity = instrument->aoInterface(0)->lFieldbusParity;
    if (lParity == -1) {
      cboParity_->setEnabled(false);
      cboParity_->setCurrentIndex(-1);
    } else {
      cboParity_->setCurrentIndex(lParity);
    }
  });
  if (oDebug_) oDebug_->Pop(lID);
}

void frmFieldbus::ShowModal() {
  Form_Load();
  txtAddress_->setFocus();
  exec();
}

FieldbusSettings frmFieldbus::PresentSettings() const {
  // Read anew at each call: cmdOK_Click uses it before the change to see whether anything differs,
  // and after it to word what the instrument holds.
  const auto instrument = oData_->oInstrData();
  return {instrument->lFieldbusAddress, instrument->lFieldbusBaudrate,
          instrument->aoInterface(0)->lFieldbusParity};
}

FieldbusBoxes frmFieldbus::Boxes() const {
  // The address goes out as raw text, since FieldbusRequestOf does the checking. The enabled flags
  // travel along so that the rules can tell a box the user could set from one that only shows
  // something.
  return {txtAddress_->text().toStdString(), cboBaudrate_->isEnabled(),
          cboBaudrate_->currentText().toStdString(), cboParity_->isEnabled(), cboParity_->currentIndex()};
}

void frmFieldbus::SetStatusInfo(const std::string& sStatus) { statusPanel_->Show(sStatus); }

automation::PromptAnswer frmFieldbus::ShowBox(const std::string& sStatus, const std::string& sText,
                                              std::int32_t lStyle) {
  // The status line is set first because MsgBox blocks until it is answered.
  SetStatusInfo(sStatus);
  return automation::MsgBox(sText, lStyle, ProductName());
}

// A refusal's line stands while the boxes still hold what it refuses, and goes once they are
// corrected.
void frmFieldbus::BoxChanged() {
  if (!bRefusalShown_) return;
  // Runs the same check as OK, so correcting one mistake can replace the line with the next
  // refusal; "Ready" appears only when none is left.
  const std::string sRefusal = FieldbusRequestOf(*kind_, Boxes()).sMessage;
  bRefusalShown_ = !sRefusal.empty();
  SetStatusInfo(bRefusalShown_ ? sRefusal : "Ready");
}

void frmFieldbus::cmdOK_Click() {
  const std::int32_t lID = oDebug_ ? oDebug_->Push(kFrmFieldbusModule, "cmdOK_Click") : -1;
  // Message boxes process events while they wait, so a second call could arrive during the first.
  // It leaves at once, after popping its own Push.
  if (bBusy_) {
    if (oDebug_) oDebug_->Pop(lID);
    return;
  }
  bBusy_ = true;
  // These four carry the outcome out of the block below. Text in sMessage, sError or sDeclined
  // keeps the window open; sWritten only brings up the confirmation.
  std::string sMessage;
  std::string sError;
  std::string sDeclined;
  std::string sWritten;
  // A runtime error in here comes back as failure instead of leaving the method, so bBusy_ is
  // still cleared and Pop still runs.
  const auto failure = automation::Attempt([&] {
    const auto instrument = oData_->oInstrData();
    if (instrument->sSerialNr.empty() || instrument->sDeviceType.empty()) {
      sMessage = "Please read instrument data first.";
      return;
    }
    // What the boxes hold is checked before anything is asked: a refusal is said at once.
    const FieldbusBoxes boxes = Boxes();
    const FieldbusRequest request = FieldbusRequestOf(*kind_, boxes);
    sMessage = request.sMessage;
    bRefusalShown_ = !sMessage.empty();
    // A refusal leaves with sMessage set and is reported below. Settings equal to the present ones
    // leave with every text empty, so the dialog closes without a question or a write.
    if (bRefusalShown_ || !FieldbusChangeAsked(PresentSettings(), request)) return;
    const std::string sFieldbus = TrailingBlanksRemoved(instrument->sFieldbus);
    // Yes writes into the instrument: Return alone keeps what it holds.
    const auto answer = ShowBox(
        FieldbusQuestionStatus(*kind_, boxes),
        "You are about to change the " + sFieldbus + " " + FieldbusChangeWords(*kind_, boxes) +
            " of the instrument. If the instrument is currently operating using " + sFieldbus +
            ", this action may lead to problems. Please be sure to know what you are doing. Continue?",
        automation::msgbox::kYesNo | automation::msgbox::kExclamation | automation::msgbox::kDefaultButton2);
    // Any answer other than Yes counts as declined.
    if (answer != automation::PromptAnswer::Yes) {
      sDeclined = FieldbusNotChangedNote(*kind_, boxes);
      ShowBox(sDeclined, sDeclined, automation::msgbox::kInformation);
      return;
    }
    SetStatusInfo("Changing fieldbus " + FieldbusChangeWords(*kind_, boxes));
    // Created only after the question is answered, and gone when this block ends, before any
    // result is shown.
    const OverrideCursorGuard hourglass(Qt::WaitCursor);
    // sMessage is empty at this point, so text found in it afterwards came from the engine,
    // separate from the returned error.
    sError = oFluidConfig_->ChangeFieldbusAddress(oConversation_, request.lAddress, sMessage,
                                                  request.lBaudrate, request.lParity);
    if (sError.empty() && sMessage.empty())
      sWritten = FieldbusChangedNote(*kind_, PresentSettings(), request);
  });
  if (failure) sError = ErrorOf(lID, *failure);
  const Report report = FieldbusDialogReport(sMessage, sError);
  // Declined, the window stays open with the user's entries, its line naming what was not changed.
  if (sDeclined.empty() && report.sMessage.empty())
    automation::Attempt([&] { SetStatusInfo(report.sStatus); });
  if (!report.sMessage.empty()) {
    automation::Attempt([&] {
      const OverrideCursorGuard pointer;
      ShowBox(report.sStatus, report.sMessage, report.lStyle | automation::msgbox::kOkOnly);
    });
  }
  // Written, what the instrument holds now is confirmed before the window closes.
  if (!sWritten.empty()) {
    automation::Attempt([&] { ShowBox(sWritten, sWritten, automation::msgbox::kInformation); });
  }
  // Cleared only after the last box, so cancelling has no effect until the outcome has been shown.
  bBusy_ = false;
  if (oDebug_) oDebug_->Pop(lID);
  if (sDeclined.empty() && sMessage.empty() && sError.empty()) accept();
}

void frmFieldbus::reject() {
  if (!bBusy_) QDialog::reject();
}

}  // namespace Mervane
