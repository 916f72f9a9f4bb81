#include "app/step_status.h"

#include <utility>

namespace Mervane {

StepStatus::StepStatus(FluidConfigPort& engine, std::function<void(const std::string&)> show,
                       std::string sOwnStatus)
    : engine_(engine), show_(std::move(show)), sOwnStatus_(std::move(sOwnStatus)) {
  show_(sOwnStatus_);
  engine_.SetStepObserver(this);
}

StepStatus::~StepStatus() { engine_.SetStepObserver(nullptr); }

void StepStatus::StepBegun(const std::string& sStatus) { show_(sStatus); }

void StepStatus::OwnStepBegun() { show_(sOwnStatus_); }

}  // namespace Mervane
