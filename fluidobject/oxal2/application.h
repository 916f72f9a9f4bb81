#pragma once
// The stand-in for the older fluid-object component, registered as "Oxal2.Application": the call
// contracts of the flow mathematics and of the calculation layer, served by one
// Oxal3.Application. Its objects wrap Oxal3's and go back through Oxal3's terminate members.
// The two callers start it differently: the flow mathematics has the start raise its failure, the
// calculation layer has it return the text; each sees the component through its own interface.

#include <memory>
#include <string>

#include "fluidobject/application.h"
#include "fluidobject/interfaces/factory.h"
#include "fluidobject/oxal2/flow_conversion.h"
#include "fluidobject/oxal2/polynomial.h"
#include "fluidobject/oxal2/restriction.h"
#include "fluidobject/oxal2/sensor.h"
#include "math/oxal2_application.h"

namespace Oxal2 {

class Fluid;
class Unit;

// What both faces of the component make: the start with its error text, and the unit objects and
// fluids of the stand-in.
class ApplicationCore {
 public:
  virtual ~ApplicationCore() = default;
  virtual std::string Start(std::shared_ptr<KVNDebugDLL::Application> oDebug) = 0;
  virtual std::shared_ptr<Unit> NewUnit() = 0;
  virtual std::shared_ptr<Fluid> NewFluid() = 0;
};

// The component as the flow mathematics holds it: a failed start is raised.
class MathApplication : public KVNMath::Oxal2Application, public virtual ApplicationCore {
 public:
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) final;
  std::shared_ptr<KVNMath::Oxal2Unit> CreateUnit() final;
  std::shared_ptr<KVNMath::Oxal2Fluid> CreateFluid() final;
};

// The component as the calculation layer holds it: the start returns its text.
class FactoryApplication : public FluidObject::Factory, public virtual ApplicationCore {
 public:
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) final {
    return Start(std::move(oDebug));
  }
  std::shared_ptr<FluidObject::Unit> CreateUnit() final;
  std::shared_ptr<FluidObject::Fluid> CreateFluid() final;
};

class Application final : public MathApplication, public FactoryApplication {
 public:
  Application() = default;
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Does not contain "Oxal3": the calculation layer tells the two components apart by it.
  std::string Name() const override { return kName; }

  // Makes and starts one Oxal3.Application; "" or the text its start returned.
  std::string Start(std::shared_ptr<KVNDebugDLL::Application> oDebug) override;
  // Error 91 when Oxal3 could not make the object.
  std::shared_ptr<Unit> NewUnit() override;
  std::shared_ptr<Fluid> NewFluid() override;
  std::shared_ptr<FluidObject::Sensor> CreateSensor() override;
  std::shared_ptr<FluidObject::Restriction> CreateRestriction() override;
  std::shared_ptr<FluidObject::FlowConversion> CreateFlowConversion() override;
  std::shared_ptr<FluidObject::Polynomial> CreatePolynomial() override {
    return std::make_shared<Polynomial>();
  }

  // Each handed back through Oxal3 (error 13 for an object of another component); the caller's
  // variable is cleared.
  void TerminateUnit(std::shared_ptr<KVNMath::Oxal2Unit>& oUnit) override;
  void TerminateUnit(std::shared_ptr<FluidObject::Unit>& oUnit) override;
  void TerminateFluid(std::shared_ptr<KVNMath::Oxal2Fluid>& oFluid) override;
  void TerminateFluid(std::shared_ptr<FluidObject::Fluid>& oFluid) override;
  void TerminateSensor(std::shared_ptr<FluidObject::Sensor>& oSensor) override;
  void TerminateRestriction(std::shared_ptr<FluidObject::Restriction>& oRestriction) override;
  void TerminateFlowConversion(std::shared_ptr<FluidObject::FlowConversion>& oFlowConversion) override;
  void TerminatePolynomial(std::shared_ptr<FluidObject::Polynomial>& oPolynomial) override {
    oPolynomial.reset();
  }

 private:
  Oxal3::Application& Factory() const;

  std::shared_ptr<Oxal3::Application> oOxal3_;
};

}  // namespace Oxal2
