#include "app/core/safe_state_texts.h"

#include "automation/number_mask.h"
#include "automation/text.h"

namespace Mervane {

namespace {

using automation::kCrLf;
constexpr const char* kNotHarmful =
    ". Please make sure that this will not be harmful to your proces and/or system!";
constexpr const char* kContinue = "Are you sure you want to continue?";
constexpr const char* kStateChange = "The instrument will change its state. ";
constexpr double kFullSetpoint = 32000.0;

}  // namespace

std::string ValveBehaviour(std::int32_t lValveDefault) {
  switch (lValveDefault) {
    case 0:
    case 2:
      return "be completely closed";
    case 1:
    case 3:
      return "be completely opened";
    case 4:
      return "remain its position";
    default:
      return "go to its safe state";
  }
}

std::string EntryQuestionWithValve(std::int32_t lValveDefault) {
  return std::string(kStateChange) +
         "This means that output signals may fluctuate and, for this instrument, the valve will " +
         ValveBehaviour(lValveDefault) + kNotHarmful + kCrLf + kCrLf +
         "Please make sure to close the communication properly when you are finished, so the instrument will "
         "be set to its original controlling mode." +
         kCrLf + kCrLf + kContinue;
}

std::string EntryQuestionWithoutValve() {
  return std::string(kStateChange) + "This means that output signals may fluctuate" + kNotHarmful + kCrLf +
         kCrLf + kContinue;
}

std::int32_t RepairControlMode(std::int32_t lIOStatus) {
  return (lIOStatus & kIOStatusAnalog) != 0 ? kControlModeAnalog : kControlModeDigital;
}

std::string ControlModeText(std::int32_t lControlMode) {
  switch (lControlMode) {
    case kControlModeDigital:
      return "digital operated";
    case kControlModeAnalog:
      return "analog operated";
    default:
      return "";
  }
}

namespace {

// " at setpoint 50.0%"; nothing where no setpoint could be read. 32000 is 100 %.
std::string AtSetpoint(std::optional<std::int32_t> lSetpoint) {
  if (!lSetpoint) return "";
  return " at setpoint " +
         automation::FormatWithMask(*lSetpoint / kFullSetpoint, "0.0%", automation::RegionalSettings::User());
}

}  // namespace

std::string RepairQuestion(const std::string& sProductName, const std::string& sModeText,
                           std::optional<std::int32_t> lSetpoint) {
  return "Before the instrument was connected to " + sProductName +
         ", the controller of the instrument was disabled. Possibly, this is the result of an incorrect way "
         "of disconnecting the instrument from " +
         sProductName + "." + kCrLf +
         "The controller of the instrument will stay idle (do nothing) unless it is enabled again." + kCrLf +
         kCrLf + "Do you want to change its state to normal controlling mode (" + sModeText + ") now?" +
         kCrLf + "Yes: the instrument controls in that mode" + AtSetpoint(lSetpoint) + kNotHarmful + kCrLf +
         "No: its controller stays disabled.";
}

std::string ReturnQuestion(const std::string& sModeText, std::optional<std::int32_t> lSetpoint) {
  std::string sText = "The instrument will return to its original controlling mode";
  if (!sModeText.empty()) sText += " (" + sModeText + ")";
  return sText + AtSetpoint(lSetpoint) + kNotHarmful + kCrLf + kCrLf + kContinue;
}

std::string LeftInSafeStateQuestion(const std::string& sProductName, KVNFluidConfigDLL::ControlModeLeftBy by,
                                    const std::string& sModeText, std::optional<std::int32_t> lSetpoint) {
  using KVNFluidConfigDLL::ControlModeLeftBy;
  const std::string sMode = sModeText.empty() ? "" : " (" + sModeText + ")";
  const std::string sHeld = "The controller of the instrument was disabled because " + sProductName +
                            " held the instrument in its safe state";
  std::string sWhy;
  switch (by) {
    case ControlModeLeftBy::kLostConnection:
      sWhy = sHeld +
             " when it lost the connection to it, and could not return it to its original controlling "
             "mode" +
             sMode + " then.";
      break;
    case ControlModeLeftBy::kUserKept:
      sWhy = sHeld +
             " and, as asked when the connection to it was closed, did not return it to its original "
             "controlling mode" +
             sMode + ".";
      break;
    case ControlModeLeftBy::kEarlierRun:
      sWhy = sHeld +
             " when an earlier connection to it ended, and did not return it to its original "
             "controlling mode" +
             sMode + " then.";
      break;
    case ControlModeLeftBy::kNotReturned:
      sWhy = sHeld +
             " and, when the connection to it was closed, could not return it to its original controlling "
             "mode" +
             sMode + ".";
      break;
  }
  return sWhy + kCrLf +
         "The controller of the instrument will stay idle (do nothing) unless it is enabled again." + kCrLf +
         kCrLf + ReturnQuestion(sModeText, lSetpoint);
}

std::string OtherProgramText(const std::string& sProductName) {
  return "Please use another software program to change the instrument control mode or connect to " +
         sProductName + " again to change the instrument to its normal controlling mode.";
}

std::string InstrumentLimitsCaution() {
  return std::string(
             "Be aware that values can be entered outside of the specifications of the instrument. Make sure "
             "that "
             "the instrument will not be used outside the specificied limits.") +
         kCrLf + "Special (but not only) attention should be given to:" + kCrLf +
         "- General compatibility of the instrument for the selected gas (e.g. degreased for O2 use)" +
         kCrLf + "- Sealing material" + kCrLf + "- Maximum pressure tested" + kCrLf + "- Leak integrity" +
         kCrLf + "- Valve orifice size." + kCrLf +
         "Neglecting these considerations may cause serious damage or personal injury.";
}

std::string OwedWaitsText(const std::string& sSerialNr, const std::vector<std::string>& asWork,
                          const std::vector<std::string>& asWritten) {
  std::string sText = "The program owes the instrument with serial number " + sSerialNr +
                      " work that was cut short earlier. The instrument did not go to its safe state, so "
                      "this waits for the next connection:";
  if (asWork.empty()) sText += std::string(kCrLf) + "- putting its fluidsets right";
  for (const std::string& sWork : asWork) sText += std::string(kCrLf) + "- " + sWork;
  return sText + kCrLf + WrittenBeforeSafeStateText(asWritten);
}

std::string WrittenBeforeSafeStateText(const std::vector<std::string>& asWritten) {
  if (asWritten.empty()) return "The program changed nothing on the instrument.";
  std::string sText = "Before it asked, the program wrote to the instrument only this:";
  for (const std::string& sWritten : asWritten) sText += std::string(kCrLf) + sWritten;
  return sText;
}

}  // namespace Mervane
