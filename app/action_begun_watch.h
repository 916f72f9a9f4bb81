#pragma once
// Runs `begun` each time an action of the engine's gets past its check of the connection, for the
// object's life as the engine's step observer: a window that is to show only once the instrument
// may be worked on (its questions about the instrument's state answered) shows from there.

#include <functional>
#include <string>

#include "app/editor_engine_port.h"
#include "config/step_observer.h"

namespace Mervane {

class ActionBegunWatch final : public KVNFluidConfigDLL::StepObserver {
 public:
  ActionBegunWatch(EditorEnginePort& engine, std::function<void()> begun);
  ~ActionBegunWatch() override;
  ActionBegunWatch(const ActionBegunWatch&) = delete;
  ActionBegunWatch& operator=(const ActionBegunWatch&) = delete;

  // The steps of a write are a status line's; the watch follows only the beginning of an action.
  void StepBegun(const std::string&) override {}
  void OwnStepBegun() override {}
  void ActionBegun() override;

 private:
  EditorEnginePort& engine_;
  std::function<void()> begun_;
};

}  // namespace Mervane
