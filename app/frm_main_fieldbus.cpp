// The main window's fieldbus commands: the menu command that opens the fieldbus settings dialog
// for instruments whose fieldbus the program can change, the production test mode switch and the
// panel's buttons, each of which opens the bus, reads the instrument, changes its address without
// the connection check and closes the bus again.

#include <memory>
#include <optional>
#include <utility>

#include "app/core/fieldbus_rules.h"
#include "app/frm_fieldbus.h"
#include "app/frm_main.h"
#include "app/override_cursor.h"
#include "automation/resume_next.h"

namespace Mervane {

namespace {

constexpr const char* kFrmMainFieldbusModule = "frmMain";
constexpr std::int32_t kFirstTestAddress = 3;
constexpr std::int32_t kSecondTestAddress = 126;

}  // namespace

void frmMain::CreateProductionTestPanel() {
  lblCustomAddress_ = new QLabel("Fieldbus address:", fraProductionTestMode_);
  lblCustomAddress_->setObjectName("lblCustomAddress");
  lblCustomAddress_->setGeometry(Twips(240, 435, 1455, 255));
  cmdFieldbusAddress1_ = new QPushButton(QString::number(kFirstTestAddress), fraProductionTestMode_);
  cmdFieldbusAddress1_->setObjectName("cmdFieldbusAddress1");
  cmdFieldbusAddress1_->setGeometry(Twips(1800, 360, 975, 375));
  cmdFieldbusAddress2_ = new QPushButton(QString::number(kSecondTestAddress), fraProductionTestMode_);
  cmdFieldbusAddress2_->setObjectName("cmdFieldbusAddress2");
  cmdFieldbusAddress2_->setGeometry(Twips(2880, 360, 975, 375));
  txtCustomAddress_ = new QLineEdit("4", fraProductionTestMode_);
  txtCustomAddress_->setObjectName("txtCustomAddress");
  txtCustomAddress_->setAlignment(Qt::AlignRight);
  txtCustomAddress_->setGeometry(Twips(3960, 390, 975, 315));
  cmdFieldbusAddressC_ = new QPushButton("Write", fraProductionTestMode_);
  cmdFieldbusAddressC_->setObjectName("cmdFieldbusAddressC");
  cmdFieldbusAddressC_->setGeometry(Twips(5040, 360, 975, 375));
  connect(cmdFieldbusAddress1_, &QPushButton::clicked, this,
          [this] { RunProductionTest("cmdFieldbusAddress1_Click", kFirstTestAddress); });
  connect(cmdFieldbusAddress2_, &QPushButton::clicked, this,
          [this] { RunProductionTest("cmdFieldbusAddress2_Click", kSecondTestAddress); });
  // The range a typed address must lie in belongs to the instrument on the line, which may have been
  // changed since the last button: any text is refused only after the instrument is read, by its
  // range, and that refusal's line stands until the box holds an address in that range.
  auto refusedRange = std::make_shared<std::optional<AddressRange>>();
  connect(cmdFieldbusAddressC_, &QPushButton::clicked, this, [this, refusedRange] {
    const std::string sWarning = RunProductionTest("cmdFieldbusAddressC_Click",
                                                   TypedWholeNumber(txtCustomAddress_->text().toStdString()));
    *refusedRange = ProductionTestRefusedRange(sWarning, oData_->oInstrData()->sFieldbus);
  });
  connect(txtCustomAddress_, &QLineEdit::textChanged, this, [this, refusedRange](const QString& sText) {
    if (!*refusedRange || !TypedAddress(sText.toStdString(), **refusedRange)) return;
    refusedRange->reset();
    SetStatusInfo("Ready");
  });
}

void frmMain::mnuChangeFieldbusAddress_Click() {
  auto debug = oDebug();
  const std::int32_t lID = debug ? debug->Push(kFrmMainFieldbusModule, "mnuChangeFieldbusAddress_Click") : -1;
  if (bBusy_) {
    if (debug) debug->Pop(lID);
    return;
  }
  bBusy_ = true;
  bKeyLock_ = true;
  std::string sWarning;
  std::string sError;
  automation::ResumeNext steps(
      [&](const automation::RuntimeError& failure) { sError = ErrorOf(lID, failure); });
  steps.Run([&] {
    const auto instrument = oData_->oInstrData();
    sWarning = FieldbusRefusal(instrument->sSerialNr, instrument->sDeviceType, instrument->sFieldbus,
                               sProductName());
    if (!sWarning.empty()) return;
    frmFieldbus dialog(this);
    dialog.ClassInitialize(debug);
    dialog.oData(oData_);
    dialog.oFluidConfig(oFluidConfig_);
    dialog.oConversation(oConversation_.get());
    dialog.ShowModal();
    sError = dialog.sError();
    sWarning = dialog.sWarning();
  });
  steps.Run([&] { ShowInstrumentInfo(); });
  bKeyLock_ = false;
  ShowErrorAndWarning(sWarning, sError);
  bBusy_ = false;
  if (debug) debug->Pop(lID);
  FollowGoneInstrument();
}

// The test buttons always open the interface: the demonstration data have no part in this mode, and
// their box is closed while it lasts. Entered from the demonstration data, the instrument line no
// longer names their instrument, which is on no line a test button reads.
void frmMain::mnuProductionTestMode_Click() {
  bProductionTestMode_ = mnuProductionTestMode_->isChecked();
  if (bProductionTestMode_) {
    chkDemo_->setChecked(false);
    ClearDemoData();
  }
  chkDemo_->setEnabled(!bProductionTestMode_);
  EnableTestAddressButtons();
  GUI_SwitchView(bProductionTestMode_, IsInterfaceOnlyInstrument());
}

// Read last by a test button or by a connection before the mode was entered; another instrument put
// on the line is read by the next button that stays offered ("3" is in the range of every fieldbus).
void frmMain::EnableTestAddressButtons() {
  const auto instrument = oData_ ? oData_->oInstrData() : nullptr;
  const std::pair<QPushButton*, std::int32_t> buttons[] = {{cmdFieldbusAddress1_, kFirstTestAddress},
                                                           {cmdFieldbusAddress2_, kSecondTestAddress}};
  for (const auto& [button, lAddress] : buttons) {
    const std::string sWhy =
        instrument ? TestAddressNotOffered(instrument->sSerialNr, instrument->sFieldbus, lAddress) : "";
    button->setEnabled(sWhy.empty());
    button->setToolTip(QString::fromStdString(sWhy));
  }
}

std::string frmMain::RunProductionTest(const char* sHandler, std::optional<std::int32_t> lAddress) {
  auto debug = oDebug();
  const std::int32_t lID = debug ? debug->Push(kFrmMainFieldbusModule, sHandler) : -1;
  if (bBusy_) {
    if (debug) debug->Pop(lID);
    return {};
  }
  bBusy_ = true;
  bKeyLock_ = true;
  mnuProductionTestMode_->setEnabled(false);
  std::string sWarning;
  std::string sError;
  automation::ResumeNext steps(
      [&](const automation::RuntimeError& failure) { sError = ErrorOf(lID, failure); });
  bool bChanged = false;
  steps.Run([&] {
    sError = ChangeFieldbusAddressWithoutOpenAndCheck(lAddress, sWarning);
    bChanged = sError.empty() && sWarning.empty();
  });
  mnuProductionTestMode_->setEnabled(true);
  ShowErrorAndWarning(sWarning, sError);
  // The change read the address back from the instrument and kept it in the record only when the
  // instrument holds it: that is what the user is told, instead of a bare "Ready".
  if (bChanged) {
    steps.Run([&] { SetStatusInfo(ProductionTestHeldText(oData_->oInstrData()->lFieldbusAddress)); });
  }
  steps.Run([&] { EnableTestAddressButtons(); });
  bKeyLock_ = false;
  bBusy_ = false;
  if (debug) debug->Pop(lID);
  return sWarning;
}

// Every step after the bus is open is guarded by the texts so far; the bus this opened is always
// closed again.
std::string frmMain::ChangeFieldbusAddressWithoutOpenAndCheck(std::optional<std::int32_t> lAddress,
                                                              std::string& sWarning) {
  auto debug = oDebug();
  const std::int32_t lID =
      debug ? debug->Push(kFrmMainFieldbusModule, "ChangeFieldbusAddressWithoutOpenAndCheck") : -1;
  std::string sError;
  automation::ResumeNext steps(
      [&](const automation::RuntimeError& failure) { sError = ErrorOf(lID, failure); });
  const auto fine = [&] { return sError.empty() && sWarning.empty(); };
  const OverrideCursorGuard hourglass(Qt::WaitCursor);
  steps.Run([&] {
    bConnected_ = false;
    bMRMF_ = false;
    cboInstrument_->clear();
    oData_->oInstrData()->sSerialNr = "";
    GUI_ClearAll();
  });
  steps.Run([&] { sError = StartCommunication(sWarning); });
  bool bOpened = false;
  if (fine()) {
    steps.Run([&] {
      bConnected_ = true;
      bOpened = true;
      const std::string sKey = std::to_string(cboInstrument_->currentIndex() + 1);
      sError = colBusInstruments_->Item(sKey)->GetConversation(oConversation_);
    });
  }
  // Nothing is written into an instrument whose line did not pass the gate: one that another copy of
  // the program is connected to is told so and left as it is.
  if (fine()) steps.Run([&] { sError = oFluidConfig_->OpenLine(oConversation_.get(), sWarning); });
  if (fine()) {
    steps.Run([&] {
      SetStatusInfo("Reading instrument data");
      sError = oFluidConfig_->ReadInstrumentData(oConversation_.get(), sWarning);
    });
    steps.Run([&] { ShowInstrumentInfo(); });
  }
  // The instrument must have a fieldbus, and the address suit it, before anything is written to it:
  // a text that gave no address is refused here too, by the range this instrument takes.
  if (fine()) steps.Run([&] { sWarning = ProductionTestRefusal(oData_->oInstrData()->sFieldbus, lAddress); });
  if (fine() && lAddress) {
    const std::int32_t lNewAddress = *lAddress;
    steps.Run([&] {
      // The test changes the address alone, named as its panel names it.
      SetStatusInfo("Changing fieldbus address");
      sWarning = "Set: vc=False";
      sError = oFluidConfig_->ChangeFieldbusAddress(oConversation_.get(), lNewAddress, sWarning, -1, -1);
    });
  }
  if (fine()) steps.Run([&] { ShowInstrumentInfo(); });
  if (bOpened) {
    steps.Run([&] {
      std::string sTerminateWarning;
      const std::string sTerminateError = TerminateCommunication(sTerminateWarning);
      if (sError.empty()) sError = sTerminateError;
      if (sWarning.empty()) sWarning = sTerminateWarning;
    });
    bConnected_ = false;
  }
  if (debug) debug->Pop(lID);
  return sError;
}

}  // namespace Mervane
