#pragma once
// How the program's write of the mode to give back to a controller it held idle in its safe state
// ended, as the program saw it (the write's answer and a read of the mode after it), and what
// follows from each: what the user is told of the controller, and whether the record of the mode
// to give back stays for the next connection, which reads the mode before it asks anything.

#include <cstdint>
#include <optional>

namespace KVNFluidConfigDLL {

enum class ControlModeLeave {
  // The write failed; the read after it shows the controller idle.
  kWriteRefused,
  // The write failed and no read answered after it: it may have been carried out, its answer lost.
  kWriteUnanswered,
  // The write was answered; its read-back was not.
  kReadBackLost,
  // The write was answered; the controller reads idle all the same.
  kReadBackIdle,
  // The controller reads a mode neither given nor idle.
  kReadBackOther,
  // The controller reads the mode given.
  kReadBackTheMode,
};

// What the user is told of the controller: only what a read showed is said as fact.
enum class ControllerTold {
  kGivenBack,
  kStaysDisabled,
  kMayStillBeDisabled,
  kInTheModeRead,
  // A read before any mode was written found it out of its safe state: it runs.
  kFoundOutOfSafeState,
};

struct ControlModeLeaveRule {
  ControlModeLeave outcome;
  ControllerTold told;
  // The record of the mode to give back stays: the controller is, or may be, idle.
  bool bRecordKept;
  // The engine's warning; empty where the mode was given back.
  const char* sWarning;
};

const ControlModeLeaveRule& RuleOf(ControlModeLeave outcome);

// The outcome of a write of lGiven (bWriteAnswered: the instrument confirmed it) and of the read of
// the mode after it (none: unanswered).
ControlModeLeave ControlModeLeaveOf(bool bWriteAnswered, std::optional<std::int32_t> lRead,
                                    std::int32_t lGiven);

// The last write of a mode to give back: its outcome and the mode read after it.
struct ControlModeLeaveResult {
  ControlModeLeave outcome;
  std::optional<std::int32_t> lRead;
};

}  // namespace KVNFluidConfigDLL
