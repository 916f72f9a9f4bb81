#include "fluidobject/oxal2/application.h"

#include "automation/class_registry.h"
#include "fluidobject/flow_conversion.h"
#include "fluidobject/oxal2/fluid.h"
#include "fluidobject/oxal2/inner_of.h"
#include "fluidobject/oxal2/unit.h"
#include "fluidobject/register_classes.h"
#include "fluidobject/restriction.h"
#include "fluidobject/sensor.h"

namespace Oxal2 {

namespace {

const automation::LinkedLibrary kOxal3Classes(&Oxal3::RegisterClasses);

constexpr const char* kSource = "Oxal2.Application";

// Hands the Oxal3 object inside one of this component's objects back through Oxal3's terminate
// member, and clears the caller's reference.
template <typename Wrapper, typename Interface, typename Terminate>
void HandBack(std::shared_ptr<Interface>& oObject, Terminate&& terminate) {
  auto inner = InnerOf<Wrapper>(oObject.get());
  if (inner) terminate(inner);
  oObject.reset();
}

template <typename Made>
std::shared_ptr<Made> Required(std::shared_ptr<Made> made) {
  if (!made) throw automation::RuntimeError(automation::error::kObjectNotSet, kSource);
  return made;
}

}  // namespace

Application::~Application() = default;

void MathApplication::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  const std::string sError = Start(std::move(oDebug));
  if (!sError.empty()) {
    throw automation::RuntimeError(automation::error::kUserErrorBase, kSource, sError);
  }
}

std::shared_ptr<KVNMath::Oxal2Unit> MathApplication::CreateUnit() { return NewUnit(); }

std::shared_ptr<KVNMath::Oxal2Fluid> MathApplication::CreateFluid() { return NewFluid(); }

std::shared_ptr<FluidObject::Unit> FactoryApplication::CreateUnit() { return NewUnit(); }

std::shared_ptr<FluidObject::Fluid> FactoryApplication::CreateFluid() { return NewFluid(); }

std::string Application::Start(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oOxal3_ = automation::CreateObject<Oxal3::Application>(Oxal3::Application::kName);
  return oOxal3_->ClassInitialize(std::move(oDebug));
}

Oxal3::Application& Application::Factory() const {
  if (!oOxal3_) throw automation::RuntimeError(automation::error::kObjectNotSet, kSource);
  return *oOxal3_;
}

std::shared_ptr<Unit> Application::NewUnit() { return std::make_shared<Unit>(Required(Factory().NewUnit())); }

void Application::TerminateUnit(std::shared_ptr<KVNMath::Oxal2Unit>& oUnit) {
  HandBack<Unit>(oUnit, [this](std::shared_ptr<Oxal3::Unit>& inner) { Factory().TerminateUnit(inner); });
}

void Application::TerminateUnit(std::shared_ptr<FluidObject::Unit>& oUnit) {
  HandBack<Unit>(oUnit, [this](std::shared_ptr<Oxal3::Unit>& inner) { Factory().TerminateUnit(inner); });
}

std::shared_ptr<Fluid> Application::NewFluid() {
  return std::make_shared<Fluid>(Required(Factory().NewFluid()));
}

void Application::TerminateFluid(std::shared_ptr<KVNMath::Oxal2Fluid>& oFluid) {
  HandBack<Fluid>(oFluid, [this](std::shared_ptr<Oxal3::Fluid>& inner) { Factory().TerminateFluid(inner); });
}

void Application::TerminateFluid(std::shared_ptr<FluidObject::Fluid>& oFluid) {
  HandBack<Fluid>(oFluid, [this](std::shared_ptr<Oxal3::Fluid>& inner) { Factory().TerminateFluid(inner); });
}

std::shared_ptr<FluidObject::Sensor> Application::CreateSensor() {
  return std::make_shared<Sensor>(Required(Factory().NewSensor()));
}

void Application::TerminateSensor(std::shared_ptr<FluidObject::Sensor>& oSensor) {
  HandBack<Sensor>(oSensor,
                   [this](std::shared_ptr<Oxal3::Sensor>& inner) { Factory().TerminateSensor(inner); });
}

std::shared_ptr<FluidObject::Restriction> Application::CreateRestriction() {
  return std::make_shared<Restriction>(Required(Factory().NewRestriction()));
}

void Application::TerminateRestriction(std::shared_ptr<FluidObject::Restriction>& oRestriction) {
  HandBack<Restriction>(oRestriction, [this](std::shared_ptr<Oxal3::Restriction>& inner) {
    Factory().TerminateRestriction(inner);
  });
}

std::shared_ptr<FluidObject::FlowConversion> Application::CreateFlowConversion() {
  return std::make_shared<FlowConversion>(Required(Factory().NewFlowConversion()));
}

void Application::TerminateFlowConversion(std::shared_ptr<FluidObject::FlowConversion>& oFlowConversion) {
  HandBack<FlowConversion>(oFlowConversion, [this](std::shared_ptr<Oxal3::FlowConversion>& inner) {
    Factory().TerminateFlowConversion(inner);
  });
}

}  // namespace Oxal2
