#include "fluidobject/application.h"

#include <type_traits>
#include <utility>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "fluid/engine/application.h"
#include "fluid/engine/register_classes.h"
#include "fluidobject/interfaces/member_not_found.h"
#include "fluidobject/library.h"
#include "fluidobject/library_collections.h"
#include "fluidobject/own_object.h"
#include "framework/text_procedure.h"

namespace Oxal3 {
namespace {

const automation::LinkedLibrary kFluid2Classes(&KVNFluid2::RegisterClasses);

constexpr const char* kApplicationModule = "Application";

automation::RuntimeError Missing(const std::string& sWhat) {
  return {automation::error::kObjectNotSet, kApplicationModule, sWhat};
}

// A shared collection; error 91 when none was made (a factory whose start failed).
template <typename Element>
Collection<Element>& HeldCollection(const std::shared_ptr<Collection<Element>>& collection) {
  if (!collection) throw Missing("The collections of the fluid-object component were not made.");
  return *collection;
}

// Terminates the object behind an interface reference as this component's own class and clears
// the caller's reference when the own one was cleared (not under bTerminateExternal).
template <typename Element, typename Interface, typename TerminateOwn>
void TerminateShared(std::shared_ptr<Interface>& oObject, TerminateOwn&& terminateOwn) {
  auto own = OwnObject<Element>(oObject, Application::kName);
  if (own) terminateOwn(own);
  if (!own) oObject.reset();
}

}  // namespace

Application::Application() : TextApplication(ThisLibrary(), "Oxal3_") {}

Application::~Application() {
  oKVNFluid2App_.reset();
  Parent_ = {};
}

std::string Application::CreateDependencies() {
  oKVNFluid2App_ = automation::CreateObject<KVNFluid2::Application>("KVNFluid2.Application");
  oKVNFluid2App_->ClassInitialize(oDebug(), lClassID());
  MakeMissingCollections(oDebug(), lClassID());
  return {};
}

const KVNFluid2::Application& Application::Engine() const {
  if (!oKVNFluid2App_) throw Missing("The fluid-property engine was not made.");
  return *oKVNFluid2App_;
}

std::string Application::sPelorixDir() const { return Engine().sOxal23PelorixDir(); }
std::int32_t Application::NrOfFluidHandles() const { return Engine().GetNrOfPelorixFluidHandles(); }
std::int32_t Application::lMaxFluidHandles() const { return Engine().GetMaxPelorixFluidHandles(); }

template <typename Element, typename Make>
std::shared_ptr<Element> Application::Create(const char* sProcedure, Make&& make) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationModule, sProcedure);
  const auto report = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sIgnored;
  std::shared_ptr<Element> element;
  framework::Step(
      sIgnored, [&] { element = make(); }, report);
  if constexpr (!std::is_same_v<Element, Unit>) {
    framework::Step(
        sIgnored,
        [&] {
          if (!element) throw Missing("No object was made.");
          element->SetApplication(shared_from_this());
        },
        report);
  }
  return element;
}

// Every object but a fluid starts with the diagnostics object alone.
template <typename Element>
std::shared_ptr<Element> Application::CreateIn(const char* sProcedure,
                                               const std::shared_ptr<Collection<Element>>& collection) {
  return Create<Element>(sProcedure, [&] {
    return HeldCollection(collection).Add([](Element& element, const auto& oDebug) {
      element.ClassInitialize(oDebug);
    });
  });
}

std::shared_ptr<Unit> Application::NewUnit() { return CreateIn("CreateUnit", SharedCollections().Units); }

std::shared_ptr<FlowConversion> Application::NewFlowConversion() {
  return CreateIn("CreateFlowConversion", SharedCollections().FlowConversions);
}

std::shared_ptr<Sensor> Application::NewSensor() {
  return CreateIn("CreateSensor", SharedCollections().Sensors);
}

std::shared_ptr<Restriction> Application::NewRestriction() {
  return CreateIn("CreateRestriction", SharedCollections().Restrictions);
}

std::shared_ptr<Orifice> Application::CreateOrifice() {
  return CreateIn("CreateOrifice", SharedCollections().Orifices);
}

// The one place a fluid is made: it starts with this factory's engine.
std::shared_ptr<Fluid> Application::NewFluid() {
  return Create<Fluid>("CreateFluid", [&] {
    return HeldCollection(SharedCollections().Fluids)
        .Add([engine = oKVNFluid2App_](Fluid& fluid, const auto& oDebug) {
          fluid.ClassInitialize(oDebug, engine);
        });
  });
}

std::shared_ptr<FluidObject::Unit> Application::CreateUnit() { return NewUnit(); }
std::shared_ptr<FluidObject::FlowConversion> Application::CreateFlowConversion() {
  return NewFlowConversion();
}
std::shared_ptr<FluidObject::Sensor> Application::CreateSensor() { return NewSensor(); }
std::shared_ptr<FluidObject::Restriction> Application::CreateRestriction() { return NewRestriction(); }
std::shared_ptr<FluidObject::Fluid> Application::CreateFluid() { return NewFluid(); }

std::shared_ptr<FluidObject::Polynomial> Application::CreatePolynomial() {
  FluidObject::RaiseMemberNotFound(kName);
}

void Application::TerminatePolynomial(std::shared_ptr<FluidObject::Polynomial>& /*oPolynomial*/) {
  FluidObject::RaiseMemberNotFound(kName);
}

void Application::TerminateFlowConversion(std::shared_ptr<FluidObject::FlowConversion>& oFlowConversion) {
  TerminateShared<FlowConversion>(oFlowConversion, [this](auto& own) { TerminateFlowConversion(own); });
}

void Application::TerminateFluid(std::shared_ptr<FluidObject::Fluid>& oFluid) {
  TerminateShared<Fluid>(oFluid, [this](auto& own) { TerminateFluid(own); });
}

void Application::TerminateRestriction(std::shared_ptr<FluidObject::Restriction>& oRestriction) {
  TerminateShared<Restriction>(oRestriction, [this](auto& own) { TerminateRestriction(own); });
}

void Application::TerminateSensor(std::shared_ptr<FluidObject::Sensor>& oSensor) {
  TerminateShared<Sensor>(oSensor, [this](auto& own) { TerminateSensor(own); });
}

void Application::TerminateUnit(std::shared_ptr<FluidObject::Unit>& oUnit) {
  TerminateShared<Unit>(oUnit, [this](auto& own) { TerminateUnit(own); });
}

template <typename Element>
void Application::SetNothing(std::shared_ptr<Element>& oElement) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationModule, "SetNothing");
  if (!bTerminateExternal_) oElement.reset();
}

template <typename Element>
void Application::Terminate(const char* sProcedure, std::shared_ptr<Element>& oElement,
                            const std::shared_ptr<Collection<Element>>& collection) {
  const framework::TextProcedure procedure(oDebug().get(), kApplicationModule, sProcedure);
  const auto report = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sIgnored;
  if constexpr (std::is_same_v<Element, Fluid>) {
    framework::Step(
        sIgnored,
        [&] {
          if (oElement) oElement->CloseFluid();
        },
        report);
  }
  framework::Step(
      sIgnored, [&] { HeldCollection(collection).Remove(oElement); }, report);
  framework::Step(
      sIgnored, [&] { SetNothing(oElement); }, report);
}

void Application::TerminateFlowConversion(std::shared_ptr<FlowConversion>& oFlowConversion) {
  Terminate("TerminateFlowConversion", oFlowConversion, SharedCollections().FlowConversions);
}

void Application::TerminateFluid(std::shared_ptr<Fluid>& oFluid) {
  Terminate("TerminateFluid", oFluid, SharedCollections().Fluids);
}

void Application::TerminateRestriction(std::shared_ptr<Restriction>& oRestriction) {
  Terminate("TerminateRestriction", oRestriction, SharedCollections().Restrictions);
}

void Application::TerminateSensor(std::shared_ptr<Sensor>& oSensor) {
  Terminate("TerminateSensor", oSensor, SharedCollections().Sensors);
}

void Application::TerminateUnit(std::shared_ptr<Unit>& oUnit) {
  Terminate("TerminateUnit", oUnit, SharedCollections().Units);
}

void Application::TerminateOrifice(std::shared_ptr<Orifice>& oOrifice) {
  Terminate("TerminateOrifice", oOrifice, SharedCollections().Orifices);
}

}  // namespace Oxal3
