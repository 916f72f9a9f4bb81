#pragma once
// Oxal3.Application, the factory of the fluid-object component: makes, keys and ends the
// component's fluids, unit objects and flow elements, which live in collections every factory of
// the process shares. Each factory has a fluid-property engine (KVNFluid2.Application) of its own
// and hands it to the fluids it makes. Members return "" or the error text; create members return
// nothing when the object could not be made.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/object_ref.h"
#include "fluidobject/interfaces/factory.h"
#include "framework/application_base.h"

namespace KVNFluid2 {
class Application;
}

namespace Oxal3 {

class FlowConversion;
class Fluid;
class Orifice;
class Restriction;
class Sensor;
class Unit;

template <typename Element>
class Collection;

class Application : public framework::TextApplication,
                    public FluidObject::Factory,
                    public std::enable_shared_from_this<Application> {
 public:
  static constexpr const char* kName = "Oxal3.Application";

  Application();
  ~Application() override;

  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override {
    return TextApplication::ClassInitialize(std::move(oDebug));
  }

  std::int32_t lCustomerCode() const { return lCustomerCode_; }
  void lCustomerCode(std::int32_t lValue) { lCustomerCode_ = lValue; }

  // The objects the Create members make, typed as this component's own classes, for the
  // component itself and for callers that use more than the shared interfaces.
  std::shared_ptr<Unit> NewUnit();
  std::shared_ptr<FlowConversion> NewFlowConversion();
  std::shared_ptr<Sensor> NewSensor();
  std::shared_ptr<Restriction> NewRestriction();
  std::shared_ptr<Fluid> NewFluid();
  std::shared_ptr<Orifice> CreateOrifice();

  std::shared_ptr<FluidObject::Unit> CreateUnit() override;
  std::shared_ptr<FluidObject::FlowConversion> CreateFlowConversion() override;
  std::shared_ptr<FluidObject::Sensor> CreateSensor() override;
  std::shared_ptr<FluidObject::Restriction> CreateRestriction() override;
  std::shared_ptr<FluidObject::Fluid> CreateFluid() override;
  // This component makes no polynomial objects: error 438.
  std::shared_ptr<FluidObject::Polynomial> CreatePolynomial() override;

  std::string Name() const override { return kName; }
  const automation::ObjectRef& Parent() const { return Parent_; }
  void Parent(automation::ObjectRef oParent) { Parent_ = std::move(oParent); }
  std::string Version() const { return sVersion(); }

  // Each takes the object out of its collection and, unless bTerminateExternal, clears the
  // caller's reference.
  void TerminateFlowConversion(std::shared_ptr<FlowConversion>& oFlowConversion);
  void TerminateFluid(std::shared_ptr<Fluid>& oFluid);
  void TerminateRestriction(std::shared_ptr<Restriction>& oRestriction);
  void TerminateSensor(std::shared_ptr<Sensor>& oSensor);
  void TerminateUnit(std::shared_ptr<Unit>& oUnit);
  void TerminateOrifice(std::shared_ptr<Orifice>& oOrifice);
  // The same for an object held through the shared interfaces; error 13 for an object of
  // another component.
  void TerminateFlowConversion(std::shared_ptr<FluidObject::FlowConversion>& oFlowConversion) override;
  void TerminateFluid(std::shared_ptr<FluidObject::Fluid>& oFluid) override;
  void TerminateRestriction(std::shared_ptr<FluidObject::Restriction>& oRestriction) override;
  void TerminateSensor(std::shared_ptr<FluidObject::Sensor>& oSensor) override;
  void TerminateUnit(std::shared_ptr<FluidObject::Unit>& oUnit) override;
  // Error 438, as CreatePolynomial.
  void TerminatePolynomial(std::shared_ptr<FluidObject::Polynomial>& oPolynomial) override;

  bool bTerminateExternal() const { return bTerminateExternal_; }
  void bTerminateExternal(bool bValue) { bTerminateExternal_ = bValue; }

  // The engine's folder of the fluid-property library and its handle counts (-1 without a loaded
  // library); error 91 before the engine was made.
  std::string sPelorixDir() const;
  std::int32_t NrOfFluidHandles() const;
  std::int32_t lMaxFluidHandles() const;

 private:
  // Clears the reference unless bTerminateExternal.
  template <typename Element>
  void SetNothing(std::shared_ptr<Element>& oElement);
  std::string CreateDependencies() override;
  const KVNFluid2::Application& Engine() const;
  template <typename Element, typename Make>
  std::shared_ptr<Element> Create(const char* sProcedure, Make&& make);
  template <typename Element>
  std::shared_ptr<Element> CreateIn(const char* sProcedure,
                                    const std::shared_ptr<Collection<Element>>& collection);
  template <typename Element>
  void Terminate(const char* sProcedure, std::shared_ptr<Element>& oElement,
                 const std::shared_ptr<Collection<Element>>& collection);

  std::int32_t lCustomerCode_ = 0;
  automation::ObjectRef Parent_;
  bool bTerminateExternal_ = false;
  std::shared_ptr<KVNFluid2::Application> oKVNFluid2App_;
};

}  // namespace Oxal3
