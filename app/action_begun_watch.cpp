#include "app/action_begun_watch.h"

#include <utility>

namespace Mervane {

ActionBegunWatch::ActionBegunWatch(EditorEnginePort& engine, std::function<void()> begun)
    : engine_(engine), begun_(std::move(begun)) {
  engine_.SetStepObserver(this);
}

ActionBegunWatch::~ActionBegunWatch() { engine_.SetStepObserver(nullptr); }

void ActionBegunWatch::ActionBegun() { begun_(); }

}  // namespace Mervane
