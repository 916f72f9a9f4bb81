#pragma once
// A window's status line follows the step of a write of the user's that runs: while the engine reads
// what the fluidset holds before the write, the status names that read, then the write again. The
// object is the engine's step observer for its life.

#include <functional>
#include <string>

#include "app/fluid_config_port.h"
#include "config/step_observer.h"

namespace Mervane {

class StepStatus final : public KVNFluidConfigDLL::StepObserver {
 public:
  // Shows sOwnStatus, the write's own status, at once.
  StepStatus(FluidConfigPort& engine, std::function<void(const std::string&)> show, std::string sOwnStatus);
  ~StepStatus() override;
  StepStatus(const StepStatus&) = delete;
  StepStatus& operator=(const StepStatus&) = delete;

  void StepBegun(const std::string& sStatus) override;
  void OwnStepBegun() override;

 private:
  FluidConfigPort& engine_;
  std::function<void(const std::string&)> show_;
  std::string sOwnStatus_;
};

}  // namespace Mervane
