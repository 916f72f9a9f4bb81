#pragma once
// What the fluid object's tests run in: the component's environment with a started factory, and
// fluids made by the factory on the real engine or bound to it on a recording double of the engine.

#include <memory>
#include <string>
#include <vector>

#include "fluidobject/application.h"
#include "fluidobject/fluid.h"
#include "tests/fluidobject/engine_double.h"
#include "tests/fluidobject/oxal3_test_environment.h"

namespace Oxal3::testing {

class FluidObjectTestEnvironment : public Oxal3Test {
 protected:
  ~FluidObjectTestEnvironment() override {
    for (auto& fluid : fluids_) factory->TerminateFluid(fluid);
  }

  // A fluid of the factory on the real engine.
  std::shared_ptr<Fluid> NewFluid() {
    fluids_.push_back(factory->NewFluid());
    return fluids_.back();
  }

  // A fluid on the engine double, bound to the factory, its fluid loaded.
  std::shared_ptr<Fluid> NewFluidOnDouble() {
    auto fluid = std::make_shared<Fluid>();
    fluid->ClassInitialize(oDebug, engineDouble);
    fluid->SetApplication(factory);
    fluid->sFluid("Double");
    return fluid;
  }

  std::shared_ptr<Application> factory = NewFactory();
  std::shared_ptr<FluidEngineDouble> engineDouble = std::make_shared<FluidEngineDouble>();
  EngineFluidDouble& fluidDouble = *engineDouble->fluid;

 private:
  std::vector<std::shared_ptr<Fluid>> fluids_;
};

}  // namespace Oxal3::testing
