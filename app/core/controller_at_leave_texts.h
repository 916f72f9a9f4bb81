#pragma once
// What the user is told of the controller when the window leaves the safe state without the program
// giving it its control mode back: what the last read showed it doing, against the mode it is to get
// back, what came of the return question, and whether the program keeps that mode for its next
// connection. One table over those, so that each box says only what the program knows and what is
// still to do.

#include <cstdint>
#include <optional>
#include <string>

#include "config/owed/control_mode_leave.h"
#include "config/owed/controller_read.h"

namespace Mervane {

// What the last read at the leave showed of the controller.
enum class ControllerShown {
  // Running in the mode it is to get back: a power dip gave it that mode.
  kBackInItsMode,
  // Running in a mode other than the one it is to get back.
  kInAnotherMode,
  // Disabled, but its valve output released: out of its safe state, as after a power dip.
  kDisabledValveOpen,
  // Idle in its safe state: control mode 4, valve output 0.
  kIdle,
  // No read answered: it may still idle, or run where its power came back.
  kUnread,
};

// What came of the return question.
enum class ReturnAnswered {
  // Not asked: the controller was found running, or the instrument could not be reached.
  kNotAsked,
  // No: the user kept it disabled.
  kDeclined,
  // Yes, and the program wrote the mode.
  kModeWritten,
  // Yes, but the program stopped before it wrote the mode.
  kModeNotWritten,
};

struct ControllerAtLeave {
  ControllerShown shown;
  ReturnAnswered answered;
  // The control mode the controller is to get back.
  std::int32_t lControlMode;
  // The mode and the valve output the last read found, where it read them.
  std::optional<std::int32_t> lModeRead = std::nullopt;
  std::optional<std::int32_t> lValveRead = std::nullopt;
};

// What a read of the controller showed, against the mode lControlMode it is to get back.
ControllerShown ControllerShownBy(const KVNFluidConfigDLL::ControllerRead& read, std::int32_t lControlMode);
// What the engine's write of the mode showed, by what it tells of the controller.
ControllerShown ControllerShownByTheLeave(KVNFluidConfigDLL::ControllerTold told);

// The box, said before the window disconnects or closes, and whether it is a box of its own: the
// answer to the user's No, which first sends him to another program where the controller is or may
// still be disabled; otherwise it goes with the leave's other warnings.
struct ControllerAtLeaveBox {
  std::string sText;
  bool bOwnBox;
};
// sSerialNr names the instrument; bKept: the program keeps the mode to give back for its next
// connection to it.
ControllerAtLeaveBox ControllerAtLeaveText(const std::string& sProductName, const std::string& sSerialNr,
                                           const ControllerAtLeave& controller, bool bKept);

}  // namespace Mervane
