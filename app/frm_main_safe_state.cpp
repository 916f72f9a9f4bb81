// The main window's dialogue around the instrument's safe state: the question before the engine
// takes the instrument into it, and on leaving the connection check, the caution for an
// instrument without valve, the repair of a controller left disabled and the return question.
#include <optional>

#include "app/core/adv_msg_box.h"
#include "app/core/adv_msg_box_layout.h"
#include "app/core/custom_fluid_rules.h"
#include "app/core/safe_state_texts.h"
#include "app/frm_main.h"
#include "app/override_cursor.h"
#include "app/trace_frame.h"
#include "automation/conversions.h"
#include "automation/prompter.h"
#include "automation/text.h"
#include "config/owed/control_mode_leave.h"

namespace Mervane {

namespace {

constexpr const char* kFrmMainSafeStateModule = "frmMain";
constexpr int kQuestionStyle =
    automation::msgbox::kYesNo | automation::msgbox::kExclamation | automation::msgbox::kDefaultButton2;

// A question under the yellow banner; true when answered Yes.
bool ConfirmStateChange(const std::string& sQuestion, const std::string& sTitle) {
  AdvMsgBox box;
  box.ShowWarning(kStateChangeBanner, kColorYellow, kColorBlack);
  const OverrideCursorGuard pointer;
  return box.Show(sQuestion, kQuestionStyle, sTitle) == kResultYes;
}

}  // namespace

std::string frmMain::EnterInstrumentSafeState(std::string& sWarning) {
  TraceFrame frame(oDebug(), kFrmMainSafeStateModule, "EnterInstrumentSafeState");
  std::string sError;
  sWarning.clear();
  if (IsControllerInstrument()) {
    bool bYes = false;
    frame.Step(sError, [&] {
      if (bSafeState()) return;
      bYes = bReturnAgreedAtCloseHeld() ||
             ConfirmStateChange(EntryQuestionWithValve(oData_->oInstrData()->lValveDefault), sProductName());
    });
    // Held or not, as the engine's reads showed it.
    frame.Step(sError, [&] {
      if (!bYes) return;
      SetStatusInfo("Entering instrument safe state");
      sError = oFluidConfig_->EnterInstrumentSafeState(oConversation_.get(), sWarning);
    });
    // The engine undoes a partial entry itself; the leave here only reports.
    frame.Step(sError, [&] {
      if (!bYes || bSafeState()) return;
      std::string sLeaveWarning;
      LeaveInstrumentSafeState(sLeaveWarning);
    });
  } else {
    frame.Step(sError, [&] {
      bStateChangeAgreed_ =
          IsInterfaceOnlyInstrument() || ConfirmStateChange(EntryQuestionWithoutValve(), sProductName());
    });
  }
  return sError;
}

// Every leave of a controller held in its safe state that does not give it its control mode back
// says so, before the window disconnects or closes.
std::string frmMain::LeaveInstrumentSafeState(std::string& sWarning) {
  TraceFrame frame(oDebug(), kFrmMainSafeStateModule, "LeaveInstrumentSafeState");
  std::string sError;
  sWarning.clear();
  const bool bHeld = bSafeState();
  const bool bHeldController = bHeld && IsControllerInstrument();
  std::optional<ControllerAtLeave> notGivenBack;
  if (oBusCom_ && oConversation_ && !bInstrumentGone_) {
    frame.Step(sError, [&] {
      if (!bHeld) return;
      // The check and the read of the controller before the return question are its return too.
      if (bHeldController) SetStatusInfo("Restoring instrument operation mode");
      bool bRetried = false;
      bool bCancelled = false;
      sError = oFluidConfig_->VerifyConnectionAtLeave(oConversation_.get(), bRetried, bCancelled, sWarning);
      if (sError.empty() && sWarning.empty()) return;
      notGivenBack =
          ControllerAtLeave{ControllerShown::kUnread, ReturnAnswered::kNotAsked, ControlModeToGiveBack()};
      // The check's own word on the instrument given up says less than the one below.
      if (bCancelled) sWarning.clear();
    });
    frame.Step(sError, [&] {
      if (notGivenBack || !sError.empty() || !sWarning.empty()) return;
      if (!IsControllerInstrument()) {
        if (!IsInterfaceOnlyInstrument() && !IsUnsupportedIdentNr()) {
          AdvMsgBox box;
          box.ShowWarning(kCautionBanner, kColorRed, kColorWhite);
          const OverrideCursorGuard pointer;
          box.Show(InstrumentLimitsCaution(), automation::msgbox::kExclamation, sProductName());
        }
        bStateChangeAgreed_ = false;
      } else if (bSafeState()) {
        notGivenBack = ReadAndRestoreController(sWarning, sError);
      }
    });
  }
  frame.Step(sError, [&] {
    // A controller that was disabled before the connection and stays so, or may, is owed no word; one
    // found out of its safe state is.
    if (!bHeldController || !notGivenBack) return;
    if (notGivenBack->lControlMode == kControlModeDisabled &&
        (notGivenBack->shown == ControllerShown::kIdle || notGivenBack->shown == ControllerShown::kUnread))
      return;
    const ControllerAtLeaveBox told = ControllerAtLeaveText(
        sProductName(), std::string(automation::TrimEnd(oData_->oInstrData()->sSerialNr)), *notGivenBack,
        oFluidConfig_->bControlModeKept());
    if (!told.bOwnBox) {
      AppendLine(sWarning, told.sText);
      return;
    }
    // The user's No to the return question, which leaves the controller disabled, gets its own box.
    const OverrideCursorGuard pointer;
    automation::MsgBox(told.sText, automation::msgbox::kCritical, sProductName());
  });
  ShowErrorAndWarning(sWarning, sError);
  return sError;
}

// Where the program itself left the controller disabled at an earlier connection, the mode it had
// before; nothing otherwise.
std::optional<KVNFluidConfigDLL::ControlModeLeft> frmMain::ControlModeLeftByTheProgram() const {
  if (oData_->oInstrData()->lControlMode != kControlModeDisabled) return std::nullopt;
  auto left = oFluidConfig_->ControlModeLeftInSafeState();
  if (left && left->lControlMode == kControlModeDisabled) left.reset();
  return left;
}

bool frmMain::ReturnAgreedAtClose(std::int32_t lControlMode) {
  return ConfirmStateChange(ReturnQuestion(ControlModeText(lControlMode), std::nullopt), sProductName());
}

bool frmMain::bReturnAgreedAtCloseHeld() const {
  if (!returnAgreedAtClose_ || !oData_ ||
      automation::TrimEnd(oData_->oInstrData()->sSerialNr) != returnAgreedAtClose_->sSerialNr)
    return false;
  const auto left = ControlModeLeftByTheProgram();
  return left && left->lControlMode == returnAgreedAtClose_->lControlMode;
}

std::int32_t frmMain::ControlModeToGiveBack() const {
  const auto left = ControlModeLeftByTheProgram();
  return left ? left->lControlMode : oData_->oInstrData()->lControlMode;
}

// The controller is read before the user is asked anything: one found out of its safe state (its
// power dipped since the last read, say) is said as found and not offered its mode as if it idled.
std::optional<ControllerAtLeave> frmMain::ReadAndRestoreController(std::string& sWarning,
                                                                   std::string& sError) {
  const KVNFluidConfigDLL::ControllerRead read = oFluidConfig_->ReadControllerAtLeave(oConversation_.get());
  if (read.found != KVNFluidConfigDLL::ControllerFound::kOutOfSafeState)
    return RestoreController(sWarning, sError, read.found == KVNFluidConfigDLL::ControllerFound::kIdle);
  const std::int32_t lControlMode = ControlModeToGiveBack();
  return ControllerAtLeave{ControllerShownBy(read, lControlMode), ReturnAnswered::kNotAsked, lControlMode,
                           read.lControlMode, read.lValveOut};
}

// After the user's No the controller is read again: he is told it stays disabled only where the read
// showed it so.
ControllerAtLeave frmMain::KeptControllerAsRead(std::int32_t lNewMode) {
  const KVNFluidConfigDLL::ControllerRead read = oFluidConfig_->UserKeptControllerIdle(oConversation_.get());
  return ControllerAtLeave{ControllerShownBy(read, lNewMode), ReturnAnswered::kDeclined, lNewMode,
                           read.lControlMode, read.lValveOut};
}

std::optional<ControllerAtLeave> frmMain::RestoreController(std::string& sWarning, std::string& sError,
                                                            bool bReadIdle) {
  SetStatusInfo("Restoring instrument operation mode");
  auto& instrument = *oData_->oInstrData();
  // Where the program itself left the controller disabled at an earlier connection, the one question
  // says why and offers the mode the instrument had before, rather than blaming the way the user
  // disconnected. A controller found disabled otherwise is offered its normal mode in one question
  // too: its No keeps it disabled, with nothing more to ask.
  const std::optional<KVNFluidConfigDLL::ControlModeLeft> left = ControlModeLeftByTheProgram();
  const bool bFoundDisabled = instrument.lControlMode == kControlModeDisabled && !left;
  std::int32_t lNewMode = instrument.lControlMode;
  if (left) lNewMode = left->lControlMode;
  if (bFoundDisabled) lNewMode = RepairControlMode(instrument.lIOStatus);
  bool bYes = true;
  if (lNewMode != kControlModeDisabled) {
    std::string sReadError;
    const automation::Variant vntSetpoint = oConversation_->ReadDataDirect("Setpoint", sReadError);
    std::optional<std::int32_t> lSetpoint;
    if (sReadError.empty()) lSetpoint = automation::CLng(vntSetpoint);
    const std::string sModeText = ControlModeText(lNewMode);
    std::string sQuestion = ReturnQuestion(sModeText, lSetpoint);
    if (left) sQuestion = LeftInSafeStateQuestion(sProductName(), left->by, sModeText, lSetpoint);
    if (bFoundDisabled) sQuestion = RepairQuestion(sProductName(), sModeText, lSetpoint);
    bYes = bReturnAgreedAtCloseHeld() || ConfirmStateChange(sQuestion, sProductName());
    if (bFoundDisabled && !bYes) {
      lNewMode = kControlModeDisabled;
      bYes = true;
    }
    // The mode to return to stays owed, so that the next connection offers it again.
    if (!bYes) return KeptControllerAsRead(lNewMode);
  }
  if (!sError.empty()) return std::nullopt;
  const std::int32_t lOldMode = instrument.lControlMode;
  instrument.lControlMode = lNewMode;
  sError = oFluidConfig_->LeaveInstrumentSafeState(oConversation_.get(), sWarning);
  if (sError.empty() && sWarning.empty()) return std::nullopt;
  // A failed leave keeps the mode the engine read back from the instrument; where it read none,
  // the record goes back to the mode read at connect.
  if (instrument.lControlMode == lNewMode) instrument.lControlMode = lOldMode;
  // No write of the mode: the engine stopped the leave before it. The controller is as the read before
  // the question showed it, where one did.
  const auto leave = oFluidConfig_->LastControlModeLeave();
  if (!leave) {
    return ControllerAtLeave{bReadIdle ? ControllerShown::kIdle : ControllerShown::kUnread,
                             ReturnAnswered::kModeNotWritten, lNewMode};
  }
  return ControllerAtLeave{ControllerShownByTheLeave(KVNFluidConfigDLL::RuleOf(leave->outcome).told),
                           ReturnAnswered::kModeWritten, lNewMode, leave->lRead};
}

}  // namespace Mervane
