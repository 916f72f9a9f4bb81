#pragma once
// The older fluid-object component, created by the registered name "Oxal2.Application", as this
// library uses it: it is started with the diagnostics object, makes unit objects and fluids and
// takes them back. It lives outside this library; whatever is registered under the name serves,
// and nothing registered there makes every route that needs it fail. Members raise their failures.

#include <memory>

#include "diagnostics/application.h"
#include "math/oxal2_fluid.h"
#include "math/oxal2_unit.h"

namespace KVNMath {

class Oxal2Application {
 public:
  static constexpr const char* kName = "Oxal2.Application";

  virtual ~Oxal2Application() = default;

  virtual void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) = 0;
  virtual std::shared_ptr<Oxal2Unit> CreateUnit() = 0;
  // Takes the unit object back and clears the reference.
  virtual void TerminateUnit(std::shared_ptr<Oxal2Unit>& oUnit) = 0;
  virtual std::shared_ptr<Oxal2Fluid> CreateFluid() = 0;
  // Takes the fluid back and clears the reference.
  virtual void TerminateFluid(std::shared_ptr<Oxal2Fluid>& oFluid) = 0;
};

}  // namespace KVNMath
