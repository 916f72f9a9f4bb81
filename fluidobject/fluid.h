#pragma once
// Fluid: one fluid of the fluid-property engine for one flow calculation. Here: its life in the
// factory (started with the engine's factory, keyed, bound to the factory with a unit object of its
// own, closed, ended).

#include <memory>
#include <string>

#include "fluidobject/element.h"

namespace KVNFluid2 {
class Application;
}

namespace Oxal3 {

class Application;
class Unit;

class Fluid : public Element {
 public:
  Fluid() = default;
  ~Fluid();
  Fluid(const Fluid&) = delete;
  Fluid& operator=(const Fluid&) = delete;

  // The factory that made the fluid.
  const std::shared_ptr<Oxal3::Application>& Application() const { return oApplication_; }

  // Inside the component: the start in Fluids.Add (the engine's factory of the fluids), the binding
  // to the factory that made the fluid (which makes the fluid's own unit object) and the release of
  // the fluid in the engine.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                       std::shared_ptr<KVNFluid2::Application> oKVNFluid2App);
  void SetApplication(const std::shared_ptr<Oxal3::Application>& oApplication);
  void CloseFluid();

 private:
  std::shared_ptr<KVNFluid2::Application> oKVNFluid2App_;
  std::shared_ptr<Oxal3::Application> oApplication_;
  std::shared_ptr<Unit> oUnit_;
};

}  // namespace Oxal3
