#pragma once
// What the user is told of the record that keeps the control mode to give back to a controller the
// program idles in its safe state: the mode named, the work owed where it was not given back, and
// the question where the record cannot be written before the program idles it.

#include <cstdint>
#include <string>

namespace KVNFluidConfigDLL {

// "control mode 0 (digital operated)"; a mode without words of its own by its number alone.
std::string ControlModeNamed(std::int32_t lControlMode);
// The work owed to a controller left idle whose mode before the program's safe state was
// lControlMode, as the question at closing the program names it: a controller that was disabled
// before is asked about again, not enabled unasked. It is named idle as fact only where a read showed
// it so (bKnownIdle), else as one that may still be idle.
std::string ControllerLeftIdleWork(std::int32_t lControlMode, bool bKnownIdle);
// What the instrument's next connection does for a controller left idle whose mode before the
// program's safe state was lControlMode, as a sentence: where no read showed it idle, it reads the
// mode first.
std::string ControllerLeftIdleAtNextConnection(std::int32_t lControlMode, bool bKnownIdle);
// sUnsaved (why the record cannot be written) and sToDo (what the user can do about it), and
// whether the program is to idle the controller, whose mode now is lControlMode, without the record.
std::string NoRecordOfTheSafeStateQuestion(const std::string& sUnsaved, const std::string& sToDo,
                                           std::int32_t lControlMode);
// Where the user answered No: nothing was written, and the way on.
std::string NoRecordNoSafeStateWarning(const std::string& sToDo);

}  // namespace KVNFluidConfigDLL
