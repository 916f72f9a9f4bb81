#pragma once
// Who shows which step of an action runs: a write of the user's into a fluidset first reads what the
// fluidset holds, which takes about as long as the write itself, so a status that named the write
// alone would name a step that has not begun; and a window that shows only what an action gives it
// waits until the action got past its questions about the instrument's state. Nothing the engine
// reads, writes or reports depends on whether an observer is set.

#include <string>

namespace KVNFluidConfigDLL {

class StepObserver {
 public:
  virtual ~StepObserver() = default;
  // The step sStatus begins ("Reading what fluidset 2 holds before writing into it").
  virtual void StepBegun(const std::string& sStatus) = 0;
  // The action's own step, for which the caller set its status, begins or goes on.
  virtual void OwnStepBegun() = 0;
  // The action got past its check of the connection: what it asks about the instrument's state is
  // answered and its own work on the instrument begins. A status line has nothing to change then.
  virtual void ActionBegun() {}
};

}  // namespace KVNFluidConfigDLL
