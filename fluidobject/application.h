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

class Application : public framework::TextApplication, public std::enable_shared_from_this<Application> {
 public:
  static constexpr const char* kName = "Oxal3.Application";

  Application();
  ~Application() override;

  std::int32_t lCustomerCode() const { return lCustomerCode_; }
  void lCustomerCode(std::int32_t lValue) { lCustomerCode_ = lValue; }

  std::shared_ptr<Unit> CreateUnit();
  std::shared_ptr<FlowConversion> CreateFlowConversion();
  std::shared_ptr<Sensor> CreateSensor();
  std::shared_ptr<Restriction> CreateRestriction();
  std::shared_ptr<Orifice> CreateOrifice();
  std::shared_ptr<Fluid> CreateFluid();

  std::string Name() const { return kName; }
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
