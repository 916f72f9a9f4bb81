#pragma once
// What the flow elements (FlowConversion, Sensor, Restriction, Orifice) share in the factory: a
// start that registers them in the object tree under their own key, the binding to the factory that
// made them and, for the elements that convert units, a unit object of their own made through that
// factory and ended through it when the element ends.

#include <memory>
#include <string>

#include "fluidobject/element.h"

namespace Oxal3 {

class Application;
class Unit;

class FlowElement : public Element {
 public:
  // Inside the component: the start in the element's collection's Add and the binding to the
  // factory (which makes the element's unit object when it has one).
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  void SetApplication(const std::shared_ptr<Application>& oApplication);

 protected:
  FlowElement(std::string sKey, bool bHasUnit) : sKey_(std::move(sKey)), bHasUnit_(bHasUnit) {}
  ~FlowElement();

  const std::shared_ptr<Application>& oApplication() const { return oApplication_; }
  const std::shared_ptr<Unit>& oUnit() const { return oUnit_; }
  // Hands the unit object back to the factory before the element's own end would.
  void TerminateUnit();

 private:
  std::string sKey_;
  bool bHasUnit_;
  std::shared_ptr<Application> oApplication_;
  std::shared_ptr<Unit> oUnit_;
};

}  // namespace Oxal3
