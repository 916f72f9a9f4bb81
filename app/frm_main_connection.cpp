// The main window's connection: the connect switch, the connect sequence, opening and closing the
// bus, the connection-check timer, the address list and the instrument-kind tests.
#include <QTimer>
#include <optional>
#include <string>
#include <vector>

#include "app/core/custom_fluid_rules.h"
#include "app/core/fluidset_list_rules.h"
#include "app/core/safe_state_texts.h"
#include "app/frm_main.h"
#include "app/override_cursor.h"
#include "app/trace_frame.h"
#include "automation/prompter.h"
#include "automation/text.h"
#include "config/owed/fluidset_names.h"

namespace Mervane {

namespace {

constexpr const char* kFrmMainConnectionModule = "frmMain";

}  // namespace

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
  TraceFrame frame(oDebug(), kFrmMainConnectionModule, "iSwitchLedConnect_OnChange");
  std::string sError;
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
    // Until the connection stands the switch says it is connecting, however long a silent instrument
    // keeps it waiting.
    frame.Step(sError, [&] {
      iSwitchLedConnect_->setEnabled(false);
      iSwitchLedConnect_->setText(bOn ? kSwitchCaptionConnecting : kSwitchCaptionOff);
      iSwitchLedConnect_->SetPending(bOn);
      ApplyControlStates(bOn ? ConnectionStage::kConnecting : ConnectionStage::kSwitchedOff);
    });
    if (bOn) {
      frame.Step(sError, [&] {
        lblDemo_->setVisible(chkDemo_->isChecked());
        prgStatus_->Busy();
        sError = chkDemo_->isChecked() ? LoadDemoData(sWarning) : ReadInstrumentData(sWarning);
      });
      frame.Step(sError, [&] {
        if (iSwitchLedConnect_->isChecked() && bConnected_) {
          iSwitchLedConnect_->setText(kSwitchCaptionOn);
          iSwitchLedConnect_->SetPending(false);
          ApplyControlStates(ConnectionStage::kConnected);
        } else {
          bResetSwitch = true;
        }
      });
    } else {
      frame.Step(sError, [&] {
        bConnected_ = false;
        bMRMF_ = false;
        // The mark goes with the data: what the window shows next is another instrument's.
        bDemo_ = false;
        lblDemo_->hide();
        EnableFluidsetButtons();
      });
      frame.Step(sError, [&] { sError = StopCommunication(sWarning); });
      bInstrumentGone_ = false;
      frame.Step(sError, [&] { GUI_SwitchView(bProductionTestMode_, false); });
    }
    frame.Step(sError, [&] {
      iSwitchLedConnect_->setEnabled(true);
      if (bHadFocus) iSwitchLedConnect_->setFocus();
    });
    frame.Step(sError, [&] { prgStatus_->Idle(); });
    frame.Step(sError, [&] { EnableFluidsetButtons(); });
    frame.Step(sError, [&] { EnableVerifyTimer(iSwitchLedConnect_->isChecked() && bPollInstrument_); });
    hourglass.reset();
    ShowErrorAndWarning(sWarning, sError);
    bBusy_ = false;
    // The connection the user agreed to at the close, to give the controller its mode back, ends in
    // the close that gives it back where it holds that instrument; another instrument, or none,
    // leaves the window open.
    if (bOn && returnAgreedAtClose_) {
      if (bConnected_ && bReturnAgreedAtCloseHeld()) {
        QTimer::singleShot(0, this, [this] { close(); });
      } else {
        returnAgreedAtClose_.reset();
      }
    }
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
  TraceFrame frame(oDebug(), kFrmMainConnectionModule, "ReadInstrumentData");
  std::string sError;
  std::string sReadError;
  std::string sValidation;
  bool bValid = false;
  bool bMultiFluid = false;
  const auto clear = [&] { return sError.empty() && sWarning.empty(); };
  const auto held = [&] { return clear() && bValid && bSafeState(); };
  frame.Step(sError, [&] {
    bConnected_ = false;
    bMRMF_ = false;
    // A safe state the last connection could not leave belongs to that instrument, not this one.
    bStateChangeAgreed_ = false;
    EnableFluidsetButtons();
    cboInstrument_->clear();
  });
  frame.Step(sError, [&] { sError = StopCommunication(sWarning); });
  frame.Step(sError, [&] {
    GUI_ClearAll();
    if (oData_) oData_->Clear();
  });
  frame.Step(sError, [&] { sError = StartCommunication(sWarning); });
  frame.Step(sError, [&] {
    if (!clear()) return;
    const std::string sKey = std::to_string(cboInstrument_->currentIndex() + 1);
    sError = colBusInstruments_->Item(sKey)->GetConversation(oConversation_);
  });
  frame.Step(sError, [&] {
    if (!sError.empty()) return;
    oData_->Clear();
    FillFluidsetGrid();
  });
  frame.Step(sError, [&] {
    if (!clear()) return;
    SetStatusInfo("Determining instrument properties");
    sError = oFluidConfig_->DetermineInstrumentProperties(oConversation_.get(), sWarning);
  });
  frame.Step(sError, [&] {
    if (!clear()) return;
    SetStatusInfo("Reading instrument data");
    sReadError = oFluidConfig_->ReadInstrumentData(oConversation_.get(), sWarning);
    ShowInstrumentInfo();
  });
  frame.Step(sError, [&] {
    if (!clear()) return;
    sError = oFluidConfig_->ValidateInstrumentForApplication(oConversation_.get(), bValid, sValidation);
    if (IsInterfaceOnlyInstrument() && sError.empty()) {
      bValid = true;
      sValidation.clear();
    }
    if (IsUnsupportedIdentNr()) bValid = false;
    // A record the instrument did not answer, or refused, was never judged: its identity is not
    // known, so the user is told that the instrument could not be read, not that it is
    // unsupported.
    if (sError.empty()) sError = sReadError;
  });
  frame.Step(sError, [&] {
    if (!clear() || !bValid) return;
    sError = EnterInstrumentSafeState(sWarning);
    if (!bSafeState()) sValidation.clear();
    // What is owed to the instrument waits when the user declined; he is told what it is and what,
    // if anything, the connection wrote before it asked. A record that could not be used was moved
    // aside all the same: the user is told where it went. A record whose work the instrument as read
    // owes no more is nothing to tell.
    if (clear() && !bSafeState()) {
      const std::string sSerialNr(automation::TrimEnd(oData_->oInstrData()->sSerialNr));
      sWarning = oFluidConfig_->TakeOwedNotUsed();
      const std::vector<std::string> asWritten = oFluidConfig_->WrittenBeforeSafeState();
      const std::vector<std::string> asWork = oFluidConfig_->OwedWork(sSerialNr);
      if (!asWork.empty())
        AppendLine(sWarning, OwedWaitsText(sSerialNr, asWork, asWritten));
      else if (!asWritten.empty())
        AppendLine(sWarning, WrittenBeforeSafeStateText(asWritten));
    }
  });
  // What work of the program's own, cut short in this run or an earlier one, still owes the
  // instrument is put right only now that the user agreed to the safe state, before its fluidsets
  // are read, and the user is told.
  frame.Step(sError, [&] {
    if (held() && !IsInterfaceOnlyInstrument()) PutRightWhatIsOwed();
  });
  frame.Step(sError, [&] { GUI_SwitchView(bProductionTestMode_, IsInterfaceOnlyInstrument()); });
  frame.Step(sError, [&] {
    if (IsInterfaceOnlyInstrument()) {
      bMultiFluid = false;
      FillFluidsetGrid();
      return;
    }
    if (!held()) return;
    SetStatusInfo("Reading fluidsets");
    oFluidConfig_->SetProgressObserver(prgStatus_);
    sError = oFluidConfig_->ReadFluidsetsBasic(oConversation_.get(), sWarning);
    FillFluidsetGrid();
    if (!held()) return;
    sError = oFluidConfig_->ValidateFluidsetsForApplication(oConversation_.get(), bMultiFluid, sWarning);
    // The engine's text about the instrument family is not for the user.
    sWarning.clear();
  });
  // Also after a read that failed.
  frame.Step(sError, [&] { oFluidConfig_->SetProgressObserver(nullptr); });
  frame.Step(sError, [&] {
    if (held()) {
      bConnected_ = true;
      bMRMF_ = bMultiFluid;
      MarkActiveFluidset();
      return;
    }
    // The instrument goes back to the control mode read at connect before its record is cleared;
    // the leave reports what it met itself. One the user gave up meanwhile is left as it is, here
    // and by the switch-off that follows.
    bInstrumentGone_ = oFluidConfig_->bInstrumentGone();
    if (bSafeState()) {
      std::string sLeaveWarning;
      LeaveInstrumentSafeState(sLeaveWarning);
    }
    GUI_ClearAll();
    // An instrument given up while it was read: the engine's words after the read error say which
    // instrument it was and which fluidset it may measure with.
    if (!sError.empty()) {
      sWarning =
          bInstrumentGone_ && !sWarning.empty() ? ReadErrorWarning() + "\r\n" + sWarning : ReadErrorWarning();
    } else if (sWarning.empty() && !bValid) {
      sWarning = NotSupportedWarning();
    }
  });
  frame.Step(sError, [&] {
    if (!sWarning.empty() || sValidation.empty()) return;
    sWarning = ActivationOnlyWarning(sValidation);
    bMRMF_ = false;
  });
  // No row of values tells the user which fluidset the instrument measures with where a write cut
  // short (at another computer, say) left it without a fluid to show, nor any row where work cut
  // short left it measuring with a fluidset the list does not show: the connection does, and
  // activates nothing.
  frame.Step(sError, [&] {
    if (!bConnected_ || IsInterfaceOnlyInstrument()) return;
    if (const auto lActive = ActiveWithoutFluid())
      AppendLine(sWarning, ActiveWithoutFluidText(*lActive + 1, bMRMF_));
    if (const auto lActive = ActiveNotListed())
      AppendLine(sWarning, ActiveNotListedText(KVNFluidConfigDLL::FluidsetName(*lActive)));
  });
  return sError;
}

void frmMain::PutRightWhatIsOwed() {
  const std::string sSerialNr(automation::TrimEnd(oData_->oInstrData()->sSerialNr));
  if (!oFluidConfig_->OwedWork(sSerialNr).empty())
    SetStatusInfo("Putting right what the program owes the instrument");
  std::string sReport;
  const std::string sGiveBackError = oFluidConfig_->GiveBackLentFluidsets(oConversation_.get(), sReport);
  if (!sGiveBackError.empty() && oDebug()) oDebug()->LogMsg("Error", sGiveBackError);
  if (sReport.empty()) return;
  const OverrideCursorGuard pointer;
  automation::MsgBox(sReport, automation::msgbox::kExclamation, sProductName());
}

std::string frmMain::StartCommunication(std::string& sWarning) {
  TraceFrame frame(oDebug(), kFrmMainConnectionModule, "StartCommunication");
  std::string sError;
  const auto clear = [&] { return sError.empty() && sWarning.empty(); };
  frame.Step(sError, [&] {
    sWarning.clear();
    SetStatusInfo("Trying to open communication");
  });
  frame.Step(sError, [&] {
    if (clear()) sError = oBusCom_->SetInterface(cboCom_->currentText().toStdString(), sWarning);
  });
  frame.Step(sError, [&] {
    if (clear()) sError = oBusCom_->StartCommunication(sWarning);
  });
  frame.Step(sError, [&] {
    if (clear()) sError = oBusCom_->GetBusInstruments(colBusInstruments_);
  });
  frame.Step(sError, [&] {
    if (!sWarning.empty()) return;
    if (!colBusInstruments_ || colBusInstruments_->Count() == 0) {
      sWarning = kNoInstrumentsWarning;
    } else if (sError.empty()) {
      for (int i = 1; i <= colBusInstruments_->Count(); ++i)
        cboInstrument_->addItem(QString::number(colBusInstruments_->Item(i)->lAddress()));
      cboInstrument_->setCurrentIndex(0);
    }
  });
  frame.Step(sError, [&] {
    if (clear()) return;
    const std::string sTerminateError = TerminateCommunication(sWarning);
    if (sError.empty()) sError = sTerminateError;
  });
  return sError;
}

std::string frmMain::StopCommunication(std::string& sWarning) {
  TraceFrame frame(oDebug(), kFrmMainConnectionModule, "StopCommunication");
  std::string sError;
  // The leave has shown what it met; passed on, its warning would be shown a second time.
  frame.Step(sError, [&] {
    sWarning.clear();
    std::string sLeaveWarning;
    LeaveInstrumentSafeState(sLeaveWarning);
  });
  frame.Step(sError, [&] { sError = TerminateCommunication(sWarning); });
  return sError;
}

std::string frmMain::TerminateCommunication(std::string&) {
  TraceFrame frame(oDebug(), kFrmMainConnectionModule, "TerminateCommunication");
  std::string sError;
  frame.Step(sError, [&] {
    if (!oBusCom_) return;
    // With the bus closed no instrument is held any more, whether or not its leave ran.
    oConversation_.reset();
    if (oFluidConfig_) oFluidConfig_->EndConnection();
    bStateChangeAgreed_ = false;
    SetStatusInfo("Closing communication");
    sError = oBusCom_->StopCommunication();
  });
  return sError;
}

void frmMain::tmrVerifyConnection_Timer() {
  TraceFrame frame(oDebug(), kFrmMainConnectionModule, "tmrVerifyConnection_Timer");
  std::string sError;
  if (bBusy_) return;
  bBusy_ = true;
  std::string sWarning;
  frame.Step(sError, [&] {
    if (!bConnected_ || !bSafeState()) return;
    bool bRetried = false;
    bool bCancelled = false;
    sError = oFluidConfig_->VerifyConnectionAtPoll(oConversation_.get(), bRetried, bCancelled, sWarning);
    tmrVerifyConnection_->SetInterval(
        std::chrono::milliseconds(bCancelled ? kVerifyIntervalAfterCancelMs : kVerifyIntervalMs));
  });
  ShowErrorAndWarning(sWarning, sError);
  bBusy_ = false;
  // An instrument the user gave up at the check no longer answers: the window no longer offers it
  // as connected, as after an action that met its silence.
  FollowGoneInstrument();
}

// After an action on the instrument: one the user gave up at the engine's connection check is gone,
// and the window shows itself disconnected, as after the switch was turned off, without leaving the
// safe state, which could only ask after the instrument once more. What the list showed of it is
// no longer known (an interrupted write may have left another fluidset active, half written): the
// list is emptied, and the next connection reads the instrument again.
void frmMain::FollowGoneInstrument() {
  if (bBusy_ || !bConnected_ || bDemo_ || !oFluidConfig_ || !oFluidConfig_->bInstrumentGone()) return;
  bInstrumentGone_ = true;
  iSwitchLedConnect_->setChecked(false);
  GUI_ClearAll();
}

// A controller the engine found out of its safe state and could not put back, or whose hold it lost
// otherwise, is no longer held: the window neither checks it at the poll nor, at the leave, asks to
// give it a mode it may run in already.
bool frmMain::bSafeState() const {
  if (!IsControllerInstrument()) return bStateChangeAgreed_;
  return oConversation_ && oFluidConfig_ && oFluidConfig_->bHeldInSafeState();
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
