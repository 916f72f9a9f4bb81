#pragma once
// A controller the program left idling in its safe state: the control mode it had before, and why
// the program did not give it back, so that the user is told what really happened.

#include <cstdint>

namespace KVNFluidConfigDLL {

enum class ControlModeLeftBy {
  // The user gave the instrument up while the program held it.
  kLostConnection,
  // The user chose not to return the controller when the connection was closed.
  kUserKept,
  // A record of an earlier run: its connection ended while the program held the instrument.
  kEarlierRun,
  // The connection closed without the controller shown back in its mode: the instrument refused
  // or ignored the write, or no answer told whether it took it.
  kNotReturned,
};

struct ControlModeLeft {
  std::int32_t lControlMode = 0;
  ControlModeLeftBy by = ControlModeLeftBy::kEarlierRun;
  // A read showed the controller idle when the program left it so, or the program held it idle then;
  // otherwise (the line lost, the answer to the write of its mode lost, the program stopped while it
  // held it) it may have taken a mode since, and is said only to be possibly idle.
  bool bKnownIdle = false;
};

}  // namespace KVNFluidConfigDLL
