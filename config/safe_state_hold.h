#pragma once
// The engine's hold on the connected instrument's controller in its safe state (control mode 4, valve
// output 0), and what it last knew of that controller: whether it holds it, whether a read found it
// out of its safe state, how the last entry failed, how the last write of the held mode back ended,
// and whether the held mode is owed to it meanwhile; with what the reads of the safe state put back
// until the user is told, and what the connection wrote before the user agreed to the safe state.

#include <optional>
#include <string>
#include <vector>

#include "config/owed/control_mode_leave.h"

namespace KVNFluidConfigDLL {

class SafeStateHold {
 public:
  // A connection begins: nothing held, found or given back, no mode owed, nothing written yet. What
  // the reads of the safe state put back and the user was not told yet outlives the connection.
  void BeginConnection();

  // Whether the engine put the instrument into its safe state and the instrument confirmed it.
  bool bHeld() const { return bHeld_; }
  // An entry into the safe state begins.
  void BeginEntry() { bIdledBeforeTheValve_ = false; }
  // The entry idled the controller and then failed at its valve output.
  void NoteIdledBeforeTheValve() { bIdledBeforeTheValve_ = true; }
  // Whether the last entry idled the controller and then failed at its valve output.
  bool bIdledBeforeTheValve() const { return bIdledBeforeTheValve_; }
  // The instrument confirmed its safe state: held, neither found out of it nor given back since.
  void Entered();
  // The engine no longer holds the instrument: an entry failed, or the user kept its controller idle.
  void Release() { bHeld_ = false; }
  // A read found the controller out of its safe state: not held, and told so until it is put back.
  void FoundOutOfSafeState();

  // A write of the held mode back begins: the last one's outcome no longer stands.
  void BeginLeave() { lastLeave_.reset(); }
  // The held mode was written back and read: the outcome stands, and the mode is owed no longer;
  // whether it was owed before.
  bool Left(const ControlModeLeaveResult& result);
  // How the last write of the held mode back ended; nothing before one at this connection.
  const std::optional<ControlModeLeaveResult>& LastLeave() const { return lastLeave_; }
  // What the connection check says of the instrument's state: what the engine last knew of its
  // controller.
  ControllerTold ControllerToldAtCheck() const;

  // From just before the engine writes the idle control mode to the connected instrument until it
  // wrote the held mode back: a crash or a power cut meanwhile leaves the controller idling, and the
  // instrument's file keeps the held mode for the next start.
  bool bControlModeOwed() const { return bControlModeOwed_; }
  // Whether that changed.
  bool OweControlMode(bool bOwed);

  // What a read of the safe state found and put back, on a line of its own in the notice the user is
  // told; nothing is added for an empty one.
  void NotePutBack(const std::string& sPutBack);
  // The story of the action the put-back happened in, told on after the notice's last line.
  void TellOnPutBack(const std::string& sStory);
  // What the reads of the safe state put back since the user was last told, emptied.
  std::string TakePutBackNotice();

  // What the connection wrote into the instrument before the user agreed to its safe state, each as a
  // sentence.
  void NoteWrittenBeforeSafeState(std::string sWritten);
  const std::vector<std::string>& WrittenBeforeSafeState() const { return asWrittenBeforeSafeState_; }

 private:
  bool bHeld_ = false;
  // A read found the controller out of its safe state and it was not put back since.
  bool bFoundOutOfSafeState_ = false;
  bool bIdledBeforeTheValve_ = false;
  std::optional<ControlModeLeaveResult> lastLeave_;
  bool bControlModeOwed_ = false;
  std::string sPutBackNotice_;
  std::vector<std::string> asWrittenBeforeSafeState_;
};

}  // namespace KVNFluidConfigDLL
