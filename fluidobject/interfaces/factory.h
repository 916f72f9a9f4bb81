#pragma once
// The factory of a fluid-object component as the calculation layer holds it, created by its
// registered name (Oxal3.Application or the older component's Oxal2.Application): it makes the
// fluids, unit objects, flow elements and, on the older component only, the polynomial object,
// and takes each back, clearing the caller's variable. `CreatePolynomial` and
// `TerminatePolynomial` raise run-time error 438 on a component without polynomial objects.

#include <memory>
#include <string>

namespace KVNDebugDLL {
class Application;
}

namespace FluidObject {

class FlowConversion;
class Fluid;
class Polynomial;
class Restriction;
class Sensor;
class Unit;

class Factory {
 public:
  virtual ~Factory() = default;

  // Starts the component with the diagnostics object; "" or the error text.
  virtual std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) = 0;
  // The component's name; only Oxal3's contains "Oxal3".
  virtual std::string Name() const = 0;

  virtual std::shared_ptr<Fluid> CreateFluid() = 0;
  virtual std::shared_ptr<Sensor> CreateSensor() = 0;
  virtual std::shared_ptr<Restriction> CreateRestriction() = 0;
  virtual std::shared_ptr<FlowConversion> CreateFlowConversion() = 0;
  virtual std::shared_ptr<Unit> CreateUnit() = 0;
  virtual std::shared_ptr<Polynomial> CreatePolynomial() = 0;

  virtual void TerminateFluid(std::shared_ptr<Fluid>& oFluid) = 0;
  virtual void TerminateSensor(std::shared_ptr<Sensor>& oSensor) = 0;
  virtual void TerminateRestriction(std::shared_ptr<Restriction>& oRestriction) = 0;
  virtual void TerminateFlowConversion(std::shared_ptr<FlowConversion>& oFlowConversion) = 0;
  virtual void TerminateUnit(std::shared_ptr<Unit>& oUnit) = 0;
  virtual void TerminatePolynomial(std::shared_ptr<Polynomial>& oPolynomial) = 0;
};

}  // namespace FluidObject
