#pragma once
// The stand-in for the older fluid-object component, registered as
// "Oxal2.Application": the call contract the flow mathematics relies on, served
// by one Oxal3.Application. Its unit objects and fluids wrap Oxal3's and go
// back through Oxal3's terminate members. Members raise their failures.

#include <memory>
#include <string>

#include "fluidobject/application.h"
#include "fluidobject/oxal2/flow_conversion.h"
#include "fluidobject/oxal2/polynomial.h"
#include "fluidobject/oxal2/restriction.h"
#include "fluidobject/oxal2/sensor.h"
#include "math/oxal2_application.h"

namespace Oxal2 {

class Application : public KVNMath::Oxal2Application {
 public:
  Application() = default;
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Does not contain "Oxal3": the calculation layer tells the two components apart by it.
  std::string Name() const { return kName; }

  // Makes and starts one Oxal3.Application; an error text it returns is raised
  // with that text.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override;
  // Error 91 when Oxal3 could not make the object.
  std::shared_ptr<KVNMath::Oxal2Unit> CreateUnit() override;
  void TerminateUnit(std::shared_ptr<KVNMath::Oxal2Unit>& oUnit) override;
  std::shared_ptr<KVNMath::Oxal2Fluid> CreateFluid() override;
  void TerminateFluid(std::shared_ptr<KVNMath::Oxal2Fluid>& oFluid) override;
  // Each made by Oxal3 (error 91 when it could not make one) and handed back through Oxal3; the
  // terminate members clear the caller's variable.
  std::shared_ptr<Sensor> CreateSensor();
  void TerminateSensor(std::shared_ptr<Sensor>& oSensor);
  std::shared_ptr<Restriction> CreateRestriction();
  void TerminateRestriction(std::shared_ptr<Restriction>& oRestriction);
  std::shared_ptr<FlowConversion> CreateFlowConversion();
  void TerminateFlowConversion(std::shared_ptr<FlowConversion>& oFlowConversion);
  std::shared_ptr<Polynomial> CreatePolynomial() const { return std::make_shared<Polynomial>(); }
  void TerminatePolynomial(std::shared_ptr<Polynomial>& oPolynomial) const { oPolynomial.reset(); }

 private:
  Oxal3::Application& Factory() const;

  std::shared_ptr<Oxal3::Application> oOxal3_;
};

}  // namespace Oxal2
