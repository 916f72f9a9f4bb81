#include "config/owed/controller_record_texts.h"

#include "automation/text.h"
#include "config/engine_numbers.h"

namespace KVNFluidConfigDLL {

namespace {

using automation::kCrLf;

}  // namespace

std::string ControlModeNamed(std::int32_t lControlMode) {
  std::string sMode = "control mode " + std::to_string(lControlMode);
  switch (lControlMode) {
    case kControlModeDigital:
      return sMode + " (digital operated)";
    case kControlModeAnalog:
      return sMode + " (analog operated)";
    case kControlModeIdle:
      return sMode + " (controller disabled)";
    default:
      return sMode;
  }
}

std::string ControllerLeftIdleWork(std::int32_t lControlMode) {
  if (lControlMode == kControlModeIdle) {
    return "asking whether to enable its controller, disabled (control mode " + std::to_string(lControlMode) +
           ") already before the program held it in its safe state";
  }
  return "returning its idle controller to " + ControlModeNamed(lControlMode) +
         ", the mode it had before the program held it in its safe state";
}

std::string ControllerLeftIdleAtNextConnection(std::int32_t lControlMode) {
  if (lControlMode == kControlModeIdle) {
    return "That connection asks whether to enable its controller, which was disabled already before the "
           "program held it in its safe state.";
  }
  return "That connection offers to return its controller to " + ControlModeNamed(lControlMode) +
         ", the mode it had before the program held it in its safe state.";
}

std::string NoRecordOfTheSafeStateQuestion(const std::string& sUnsaved, const std::string& sToDo,
                                           std::int32_t lControlMode) {
  return sUnsaved + kCrLf +
         "The program is about to hold the instrument in its safe state, its controller idle (control mode " +
         std::to_string(kControlModeIdle) + "), and to return it to " + ControlModeNamed(lControlMode) +
         " when the connection is closed. That record would remind you and the next connection of it were "
         "the line to the instrument lost or the program stopped before then; without it nothing would, and "
         "the controller would stay idle." +
         kCrLf + "To have the record, " + sToDo + "; then connect again." + kCrLf + kCrLf +
         "Go on without a record?" + kCrLf +
         "Yes: the program holds the instrument in its safe state all the same; close the connection "
         "properly when you are finished." +
         kCrLf + "No: nothing is written to the instrument and the connection ends.";
}

std::string NoRecordNoSafeStateWarning(const std::string& sToDo) {
  return "The instrument was not put into its safe state, as you chose: nothing was written to it and the "
         "connection ended. To go on with a record, " +
         sToDo + "; then connect again.";
}

}  // namespace KVNFluidConfigDLL
