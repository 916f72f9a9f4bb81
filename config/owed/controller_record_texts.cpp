/*
 * Puts together the English texts about a controller the program idles: the work still owed to it,
 * what the next connection does, and the question and warning where no record can be kept. Two
 * things choose the wording: whether the earlier mode was already idle, which turns "returning"
 * into "asking whether to enable", and whether a read showed the controller idle, which picks one
 * of two sets of phrases. The texts are joined from fragments, so each fragment has to fit the
 * words around it.
 */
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

namespace {

// The controller as the texts of the record name it: idle as fact only where a read showed it so.
struct ControllerNamed {
  // Before the mode it is to get back ("returning its idle controller to ..."), and before the mode
  // it had already (control mode 4) in "asking whether to enable ...".
  const char* sToReturn;
  const char* sToEnable;
  // What the next connection does first.
  const char* sNextConnection;
};
constexpr ControllerNamed kKnownIdle{"its idle controller", "its controller, disabled", "That connection"};
// The commas belong to the phrases: the first closes its clause before " to control mode ...", and
// the last leads straight into the verb " asks" or " offers".
constexpr ControllerNamed kMayBeIdle{
    "its controller, which may still be idle,", "its controller, where it is still idle: it was disabled",
    "That connection reads its control mode first and, where it is still idle,"};

const ControllerNamed& NamedAs(bool bKnownIdle) { return bKnownIdle ? kKnownIdle : kMayBeIdle; }

}  // namespace

// For mode 0 with bKnownIdle false this gives "returning its controller, which may still be idle,
// to control mode 0 (digital operated), the mode it had before the program held it in its safe
// state". It has no full stop, being part of a longer sentence.
std::string ControllerLeftIdleWork(std::int32_t lControlMode, bool bKnownIdle) {
  const ControllerNamed& named = NamedAs(bKnownIdle);
  if (lControlMode == kControlModeIdle) {
    return std::string("asking whether to enable ") + named.sToEnable + " (control mode " +
           std::to_string(lControlMode) + ") already before the program held it in its safe state";
  }
  return std::string("returning ") + named.sToReturn + " to " + ControlModeNamed(lControlMode) +
         ", the mode it had before the program held it in its safe state";
}

std::string ControllerLeftIdleAtNextConnection(std::int32_t lControlMode, bool bKnownIdle) {
  const std::string sConnection = NamedAs(bKnownIdle).sNextConnection;
  if (lControlMode == kControlModeIdle) {
    return sConnection +
           " asks whether to enable its controller, which was disabled already before the program held it in "
           "its safe state.";
  }
  return sConnection + " offers to return its controller to " + ControlModeNamed(lControlMode) +
         ", the mode it had before the program held it in its safe state.";
}

// sUnsaved stands on a line of its own, so it comes as a whole sentence. sToDo is set between "To
// have the record, " and "; then connect again.", so it comes as a clause without capital or full
// stop.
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

// Takes sToDo in the same form as the question does, so one wording serves both.
std::string NoRecordNoSafeStateWarning(const std::string& sToDo) {
  return "The instrument was not put into its safe state, as you chose: nothing was written to it and the "
         "connection ended. To go on with a record, " +
         sToDo + "; then connect again.";
}

}  // namespace KVNFluidConfigDLL
