// The main window's connection: the connect switch, the connect sequence, opening and closing the
// bus, the connection-check timer, the address list and the instrument-kind tests.
#include <optional>

#include "app/frm_main.h"
#include "app/override_cursor.h"
#include "automation/prompter.h"

namespace Mervane {

bool frmMain::IsInterfaceOnlyInstrument() const {
  return oData_ && Mervane::IsInterfaceOnlyIdentNr(oData_->oInstrData()->lIdentNr);
}

bool frmMain::IsUnsupportedIdentNr() const {
  return oData_ && Mervane::IsUnsupportedIdentNr(oData_->oInstrData()->lIdentNr);
}

bool frmMain::IsControllerInstrument() const {
  return oData_ &&
         Mervane::IsControllerInstrument(oData_->oInstrData()->lIdentNr, oData_->oInstrData()->lSensorType);
}

void frmMain::ApplyControlStates(ConnectionStage stage) {
  const ControlStates states = ControlStatesOf(stage);
  cboCom_->setEnabled(states.bInterfaceList);
  cboInstrument_->setEnabled(states.bAddressList);
  mnuOpenCommunication_->setEnabled(states.bOpenCommunication);
  mnuCloseCommunication_->setEnabled(states.bCloseCommunication);
  mnuChangeFieldbus_->setEnabled(states.bChangeFieldbus);
  mnuProductionTestMode_->setEnabled(states.bProductionTestMode);
  mnuPrintLabel_->setEnabled(states.bPrintLabel);
  mnuSaveFluidsetFile_->setEnabled(states.bSaveFluidsetFile);
  if (states.bDemoBox) chkDemo_->setEnabled(*states.bDemoBox);
}

// The switch's change fires on every change of its state, the program's own included: a change
// while busy is set back at once, and a failed connect turns the switch off again once the busy
// flag is down, so that the nested switch-off leaves the safe state and closes the bus.
void frmMain::iSwitchLedConnect_OnChange() {
  Routine routine(*this, "iSwitchLedConnect_OnChange");
  bool bResetSwitch = false;
  if (bBusy_) {
    if (iSwitchLedConnect_->isChecked() != bConnected_) iSwitchLedConnect_->setChecked(bConnected_);
  } else {
    std::string sWarning;
    bBusy_ = true;
    std::optional<OverrideCursorGuard> hourglass(Qt::WaitCursor);
    const bool bOn = iSwitchLedConnect_->isChecked();
    // Disabling the switch moves the focus away; it comes back with the enabling.
    const bool bHadFocus = iSwitchLedConnect_->hasFocus();
    routine.Run([&] {
      iSwitchLedConnect_->setEnabled(false);
      iSwitchLedConnect_->setText(bOn ? kSwitchCaptionOn : kSwitchCaptionOff);
      ApplyControlStates(bOn ? ConnectionStage::kConnecting : ConnectionStage::kSwitchedOff);
    });
    if (bOn) {
      routine.Run([&] {
        lblDemo_->setVisible(chkDemo_->isChecked());
        prgStatus_->Busy();
        routine.sError = chkDemo_->isChecked() ? LoadDemoData(sWarning) : ReadInstrumentData(sWarning);
      });
      routine.Run([&] {
        if (iSwitchLedConnect_->isChecked() && bConnected_) {
          ApplyControlStates(ConnectionStage::kConnected);
        } else {
          bResetSwitch = true;
        }
      });
    } else {
      routine.Run([&] {
        bConnected_ = false;
        bMRMF_ = false;
        bDemo_ = false;
        EnableFluidsetButtons();
      });
      routine.Run([&] { routine.sError = StopCommunication(sWarning); });
      routine.Run([&] { GUI_SwitchView(bProductionTestMode_, false); });
    }
    routine.Run([&] {
      iSwitchLedConnect_->setEnabled(true);
      if (bHadFocus) iSwitchLedConnect_->setFocus();
    });
    routine.Run([&] { prgStatus_->Idle(); });
    routine.Run([&] { EnableFluidsetButtons(); });
    routine.Run([&] { EnableVerifyTimer(iSwitchLedConnect_->isChecked() && bPollInstrument_); });
    hourglass.reset();
    ShowErrorAndWarning(sWarning, routine.sError);
    bBusy_ = false;
  }
  if (bResetSwitch) iSwitchLedConnect_->setChecked(false);
}

void frmMain::EnableVerifyTimer(bool bEnabled) {
  if (!tmrVerifyConnection_) {
    tmrVerifyConnection_ = std::make_unique<automation::Timer>(std::chrono::milliseconds(kVerifyIntervalMs),
                                                               [this] { tmrVerifyConnection_Timer(); });
  }
  tmrVerifyConnection_->SetInterval(std::chrono::milliseconds(kVerifyIntervalMs));
  if (bEnabled) {
    tmrVerifyConnection_->Start();
  } else {
    tmrVerifyConnection_->Stop();
  }
}

void frmMain::mnuOpenCommunication_Click() {
  if (bProductionTestMode_) {
    const OverrideCursorGuard pointer;
    automation::MsgBox(kNoNeedToOpenText, automation::msgbox::kExclamation, sProductName());
    return;
  }
  iSwitchLedConnect_->setChecked(true);
}

std::string frmMain::ReadInstrumentData(std::string& sWarning) {
  Routine routine(*this, "ReadInstrumentData");
  std::string sReadError;
  std::string sValidation;
  bool bValid = false;
  bool bMultiFluid = false;
  const auto clear = [&] { return routine.sError.empty() && sWarning.empty(); };
  const auto held = [&] { return clear() && bValid && bSafeState_; };
  routine.Run([&] {
    bConnected_ = false;
    bMRMF_ = false;
    // A safe state the last connection could not leave belongs to that instrument, not this one.
    bSafeState_ = false;
    EnableFluidsetButtons();
    cboInstrument_->clear();
  });
  routine.Run([&] { routine.sError = StopCommunication(sWarning); });
  routine.Run([&] {
    GUI_ClearAll();
    if (oData_) oData_->Clear();
  });
  routine.Run([&] { routine.sError = StartCommunication(sWarning); });
  routine.Run([&] {
    if (!clear()) return;
    const std::string sKey = std::to_string(cboInstrument_->currentIndex() + 1);
    routine.sError = colBusInstruments_->Item(sKey)->GetConversation(oConversation_);
  });
  routine.Run([&] {
    if (!routine.sError.empty()) return;
    oData_->Clear();
    FillFluidsetGrid();
  });
  routine.Run([&] {
    if (!clear()) return;
    SetStatusInfo("Determining instrument properties");
    routine.sError = oFluidConfig_->DetermineInstrumentProperties(oConversation_.get(), sWarning);
  });
  routine.Run([&] {
    if (!clear()) return;
    SetStatusInfo("Reading instrument data");
    sReadError = oFluidConfig_->ReadInstrumentData(oConversation_.get(), sWarning);
    ShowInstrumentInfo();
  });
  routine.Run([&] {
    if (!clear()) return;
    routine.sError =
        oFluidConfig_->ValidateInstrumentForApplication(oConversation_.get(), bValid, sValidation);
    if (IsInterfaceOnlyInstrument() && routine.sError.empty()) {
      bValid = true;
      sValidation.clear();
    }
    if (IsUnsupportedIdentNr()) bValid = false;
    if (routine.sError.empty() && bValid) routine.sError = sReadError;
  });
  routine.Run([&] {
    if (!clear() || !bValid) return;
    routine.sError = EnterInstrumentSafeState(sWarning);
    if (!bSafeState_) sValidation.clear();
  });
  routine.Run([&] { GUI_SwitchView(bProductionTestMode_, IsInterfaceOnlyInstrument()); });
  routine.Run([&] {
    if (IsInterfaceOnlyInstrument()) {
      bMultiFluid = false;
      FillFluidsetGrid();
      return;
    }
    if (!held()) return;
    SetStatusInfo("Reading fluidsets");
    oFluidConfig_->SetProgressObserver(prgStatus_);
    routine.sError = oFluidConfig_->ReadFluidsetsBasic(oConversation_.get(), sWarning);
    FillFluidsetGrid();
    if (!held()) return;
    routine.sError =
        oFluidConfig_->ValidateFluidsetsForApplication(oConversation_.get(), bMultiFluid, sWarning);
    // The engine's text about the instrument family is not for the user.
    sWarning.clear();
  });
  // Also after a read that failed.
  routine.Run([&] { oFluidConfig_->SetProgressObserver(nullptr); });
  routine.Run([&] {
    if (held()) {
      bConnected_ = true;
      bMRMF_ = bMultiFluid;
      return;
    }
    // The instrument goes back to the control mode read at connect before its record is cleared;
    // the leave reports what it met itself.
    if (bSafeState_) {
      std::string sLeaveWarning;
      LeaveInstrumentSafeState(sLeaveWarning);
    }
    GUI_ClearAll();
    if (!routine.sError.empty()) {
      sWarning = ReadErrorWarning();
    } else if (sWarning.empty() && !bValid) {
      sWarning = NotSupportedWarning();
    }
  });
  routine.Run([&] {
    if (!sWarning.empty() || sValidation.empty()) return;
    sWarning = ActivationOnlyWarning(sValidation);
    bMRMF_ = false;
  });
  return routine.sError;
}

std::string frmMain::StartCommunication(std::string& sWarning) {
  Routine routine(*this, "StartCommunication");
  const auto clear = [&] { return routine.sError.empty() && sWarning.empty(); };
  routine.Run([&] {
    sWarning.clear();
    SetStatusInfo("Trying to open communication");
  });
  routine.Run([&] {
    if (clear()) routine.sError = oBusCom_->SetInterface(cboCom_->currentText().toStdString(), sWarning);
  });
  routine.Run([&] {
    if (clear()) routine.sError = oBusCom_->StartCommunication(sWarning);
  });
  routine.Run([&] {
    if (clear()) routine.sError = oBusCom_->GetBusInstruments(colBusInstruments_);
  });
  routine.Run([&] {
    if (!sWarning.empty()) return;
    if (!colBusInstruments_ || colBusInstruments_->Count() == 0) {
      sWarning = kNoInstrumentsWarning;
    } else if (routine.sError.empty()) {
      for (int i = 1; i <= colBusInstruments_->Count(); ++i)
        cboInstrument_->addItem(QString::number(colBusInstruments_->Item(i)->lAddress()));
      cboInstrument_->setCurrentIndex(0);
    }
  });
  routine.Run([&] {
    if (clear()) return;
    const std::string sTerminateError = TerminateCommunication(sWarning);
    if (routine.sError.empty()) routine.sError = sTerminateError;
  });
  return routine.sError;
}

std::string frmMain::StopCommunication(std::string& sWarning) {
  Routine routine(*this, "StopCommunication");
  // The leave has shown what it met; passed on, its warning would be shown a second time.
  routine.Run([&] {
    sWarning.clear();
    std::string sLeaveWarning;
    LeaveInstrumentSafeState(sLeaveWarning);
  });
  routine.Run([&] { routine.sError = TerminateCommunication(sWarning); });
  return routine.sError;
}

std::string frmMain::TerminateCommunication(std::string&) {
  Routine routine(*this, "TerminateCommunication");
  routine.Run([&] {
    if (!oBusCom_) return;
    oConversation_.reset();
    // With the bus closed no instrument is held any more, whether or not its leave ran.
    bSafeState_ = false;
    SetStatusInfo("Closing communication");
    routine.sError = oBusCom_->StopCommunication();
  });
  return routine.sError;
}

void frmMain::tmrVerifyConnection_Timer() {
  Routine routine(*this, "tmrVerifyConnection_Timer");
  if (bBusy_) return;
  bBusy_ = true;
  std::string sWarning;
  routine.Run([&] {
    if (!bConnected_ || !bSafeState_) return;
    bool bRetried = false;
    bool bCancelled = false;
    routine.sError =
        oFluidConfig_->VerifyConnectionBySerialNr(oConversation_.get(), bRetried, bCancelled, sWarning);
    tmrVerifyConnection_->SetInterval(
        std::chrono::milliseconds(bCancelled ? kVerifyIntervalAfterCancelMs : kVerifyIntervalMs));
  });
  ShowErrorAndWarning(sWarning, routine.sError);
  bBusy_ = false;
}

void frmMain::cboInstrument_Click() {
  if (bBusy_) return;
  bBusy_ = true;
  // The leave reports what it met itself.
  std::string sWarning;
  LeaveInstrumentSafeState(sWarning);
  GUI_ClearAll();
  bBusy_ = false;
}

}  // namespace Mervane
