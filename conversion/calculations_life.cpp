// The physics layer's creation and release: its start in the object tree, the choice of the
// fluid-object component by the calculation-method letters, the component's objects and the model
// components, and their release.

#include <string>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "automation/text.h"
#include "catalogues/units3/application.h"
#include "catalogues/units3/register_classes.h"
#include "conversion/calculations.h"
#include "conversion/cls_linearisation.h"
#include "conversion/required.h"
#include "diagnostics/application.h"
#include "fluid/facade/application.h"
#include "fluid/facade/register_classes.h"
#include "fluidobject/interfaces/factory.h"
#include "fluidobject/interfaces/flow_conversion.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/polynomial.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/sensor.h"
#include "fluidobject/interfaces/unit.h"
#include "fluidobject/oxal2/register_classes.h"
#include "fluidobject/register_classes.h"
#include "framework/text_procedure.h"
#include "math/application.h"
#include "math/register_classes.h"
#include "sensor/classic/application.h"
#include "sensor/classic/register_classes.h"
#include "sensor/sensor2/application.h"
#include "sensor/sensor2/register_classes.h"
#include "valve/controlvalve2/application.h"
#include "valve/controlvalve2/register_classes.h"

namespace KVNMultiFluidDLL {
namespace {

// Every component the physics layer creates by name.
const automation::LinkedLibrary kOxal3Classes(&Oxal3::RegisterClasses);
const automation::LinkedLibrary kOxal2Classes(&Oxal2::RegisterClasses);
const automation::LinkedLibrary kControlValve2Classes(&KVNControlValve2::RegisterClasses);
const automation::LinkedLibrary kSensor2Classes(&KVNSensor2::RegisterClasses);
const automation::LinkedLibrary kFluidClasses(&KVNFluid::RegisterClasses);
const automation::LinkedLibrary kSensorClasses(&KVNSensor::RegisterClasses);
const automation::LinkedLibrary kUnit3Classes(&KVNUnit3::RegisterClasses);
const automation::LinkedLibrary kMathClasses(&KVNMath::RegisterClasses);

// The component a calculation-method string selects: "F" without "D" the older one, "D"
// without "F" Oxal3; empty for anything else.
std::string ComponentOf(const std::string& sInfo) {
  // Only capitals count, which is why CreateOxalObjects converts the letters first. "FFN" gives
  // Oxal2 and "DDN" gives Oxal3, while "FD" and "NN" give an empty name.
  const bool bF = sInfo.find('F') != std::string::npos;
  const bool bD = sInfo.find('D') != std::string::npos;
  if (bF && !bD) return "Oxal2";
  if (bD && !bF) return "Oxal3";
  return {};
}

// Each release of TerminateOxalObjects goes on after a failing one.
template <typename Statement>
void Attempted(Statement&& statement) {
  (void)automation::Attempt(std::forward<Statement>(statement));
}

}  // namespace

// The objects are released while oDebug_ is still held, and the end of this class is logged last.
// An earlier UnloadMe does no harm, because each release tests its pointer.
Calculations::~Calculations() {
  UnloadMe();
  if (oDebug_) oDebug_->LogClassTerm(lClassID_);
}

// Must run before the objects are created: it stores the log object and obtains the class ID that
// the components later receive as their parent. The log object is stored first because the
// procedure frame on the next line already uses it.
std::string Calculations::ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) {
  oDebug_ = std::move(oDebug);
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "ClassInitialize");
  std::string sText;
  framework::Step(
      sText, [&] { lClassID_ = Required(oDebug_).LogClassInit("clsCalc"); },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

// Makes the objects for a string of method letters, or keeps the present ones when the letters are
// the same and a factory is held. The model components are completed in either case. A conversion
// needs this call before SetOxalObjects, which only loads objects that exist.
std::string Calculations::CreateOxalObjects(const std::string& sInfo) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "CreateOxalObjects");
  // Capitals make "ffn" and "FFN" the same request, so a change of case alone does not rebuild the
  // objects.
  const std::string sUpper = automation::ToUpper(sInfo);
  std::string sText;
  if (sUpper != sCalcInfo_ || !oOxal_) {
    const std::string sComponent = ComponentOf(sUpper);
    if (sComponent.empty())
      sText = "Creation of desired Oxal objects (" + sUpper + ") is not (yet) supported.";
    // The old objects go even when the letters select no component, so nothing of the previous
    // choice stays in use. This also drops the model components, which is why they are made after
    // it.
    TerminateOxalObjects();
    CreateComponentObjects(procedure, sComponent, sText);
  }
  CreateModelComponents(procedure, sText);
  // The letters are remembered after a failure too. The test for a held factory above is what lets
  // the same string be tried again when none was made.
  sCalcInfo_ = sUpper;
  return sText;
}

// Creates the factory under the component's name and then has it make each object, so the objects
// of one conversion come from the same component. Failures are returned through sText.
void Calculations::CreateComponentObjects(const framework::TextProcedure& procedure,
                                          const std::string& sComponent, std::string& sText) {
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  framework::GuardedStep(
      sText,
      [&] {
        // The class name is the component's name with a suffix, such as "Oxal3.Application". The
        // parent is set in the log object directly before the start, since the start itself
        // receives only the log object.
        oOxal_ = automation::CreateObject<FluidObject::Factory>(sComponent + ".Application");
        Required(oDebug_).SetParentClass(lClassID_);
        sText = oOxal_->ClassInitialize(oDebug_);
      },
      onFailure);
  // The field is assigned only after its creation has succeeded; a creation that raises leaves it
  // as it was.
  const auto made = [&](auto& field, auto create) {
    framework::GuardedStep(
        sText, [&] { field = create(); }, onFailure);
  };
  // Fluids, sensors and restrictions are made in pairs: source and destination for the fluids, the
  // instrument's own and the range version for the other two. They are still without codes here;
  // SetOxalObjects fills them.
  made(oFluidFrom_, [&] { return oOxal_->CreateFluid(); });
  made(oFluidTo_, [&] { return oOxal_->CreateFluid(); });
  made(oSensor_, [&] { return oOxal_->CreateSensor(); });
  made(oSensorRange_, [&] { return oOxal_->CreateSensor(); });
  made(oRestriction_, [&] { return oOxal_->CreateRestriction(); });
  made(oRestrictionRange_, [&] { return oOxal_->CreateRestriction(); });
  made(oFlowConv_, [&] { return oOxal_->CreateFlowConversion(); });
  made(oUnit_, [&] { return oOxal_->CreateUnit(); });
  framework::GuardedStep(
      sText,
      [&] {
        // Only the older component gets a polynomial. With Oxal3 the field stays empty, which the
        // release allows for.
        if (!IsOxal3()) oPolynomial_ = oOxal_->CreatePolynomial();
      },
      onFailure);
}

// Makes the applications that do not depend on the method letters, and after them the mathematics
// component, which does. The factory must exist by then, since IsOxal3 reads its name.
void Calculations::CreateModelComponents(const framework::TextProcedure& procedure, std::string& sText) {
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  // A component already made is neither made nor started again.
  const auto started = [&](auto& field, const char* sName, auto start) {
    using Component = typename std::remove_reference_t<decltype(field)>::element_type;
    if (field) return;
    framework::GuardedStep(
        sText,
        [&] {
          field = automation::CreateObject<Component>(sName);
          start(*field);
        },
        onFailure);
  };
  started(oKVNControlValve2App_, "KVNControlValve2.Application",
          [&](KVNControlValve2::Application& app) { app.ClassInitialize(oDebug_, lClassID_); });
  started(oKVNSensor2App_, "KVNSensor2.Application",
          [&](KVNSensor2::Application& app) { app.ClassInitialize(oDebug_, lClassID_); });
  // This start takes no class ID, unlike the two above, so the parent is set in the log object
  // just before it. The units application further down needs the same order.
  started(oKVNFluidApp_, "KVNFluid.Application", [&](KVNFluid::Application& app) {
    Required(oDebug_).SetParentClass(lClassID_);
    sText = app.ClassInitialize(oDebug_);
  });
  // Kept in a method of its own because the delta-T methods need the sensor application without
  // the rest of these components.
  if (sText.empty()) sText = CreateKVNSensor();
  started(oKVNUnit3App_, "KVNUnit3.Application", [&](KVNUnit3::Application& app) {
    Required(oDebug_).SetParentClass(lClassID_);
    sText = app.ClassInitialize(oDebug_);
  });
  framework::GuardedStep(
      sText,
      [&] {
        // The mathematics component goes with the older fluid-object component only, and one
        // already made is kept.
        if (IsOxal3() || oKVNMath_) return;
        oKVNMath_ = automation::CreateObject<KVNMath::Application>("KVNMath.Application");
        oKVNMath_->ClassInitialize(oDebug_, lClassID_);
      },
      onFailure);
}

// Can be called as often as needed: with the application present it returns an empty text at once.
// SetDeltaTBooleans and GetSensorHeating rely on this and call it without checking first.
std::string Calculations::CreateKVNSensor() {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "CreateKVNSensor");
  std::string sText;
  if (oKVNSensorApp_) return sText;
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  framework::GuardedStep(
      sText,
      [&] { oKVNSensorApp_ = automation::CreateObject<KVNSensor::Application>("KVNSensor.Application"); },
      onFailure);
  // The parent has to be set before the start in the next step, which passes only the log object.
  framework::GuardedStep(
      sText, [&] { Required(oDebug_).SetParentClass(lClassID_); }, onFailure);
  framework::GuardedStep(
      sText, [&] { sText = oKVNSensorApp_->ClassInitialize(oDebug_); }, onFailure);
  return sText;
}

// Asks the factory for its name instead of looking at the method letters, so it needs a created
// factory and follows the component in use.
bool Calculations::IsOxal3() const { return Required(oOxal_).Name().find("Oxal3") != std::string::npos; }

// Ends each object through the factory or application that made it and only then lets that maker
// go. Missing objects are skipped, so it also clears up after a creation that stopped halfway. The
// returned text is empty in every case, and a failing release is not reported.
std::string Calculations::TerminateOxalObjects() {
  if (oOxal_) {
    FluidObject::Factory& factory = *oOxal_;
    const auto released = [](auto& field, auto terminate) {
      if (field) Attempted([&] { terminate(field); });
    };
    // The objects go in the reverse of the order in which they were made, apart from the
    // polynomial, which is made last and also released last.
    released(oUnit_, [&](UnitRef& o) { factory.TerminateUnit(o); });
    released(oFlowConv_, [&](FlowConversionRef& o) { factory.TerminateFlowConversion(o); });
    released(oRestrictionRange_, [&](RestrictionRef& o) { factory.TerminateRestriction(o); });
    released(oRestriction_, [&](RestrictionRef& o) { factory.TerminateRestriction(o); });
    released(oSensorRange_, [&](SensorRef& o) { factory.TerminateSensor(o); });
    released(oSensor_, [&](SensorRef& o) { factory.TerminateSensor(o); });
    released(oFluidTo_, [&](FluidRef& o) { factory.TerminateFluid(o); });
    released(oFluidFrom_, [&](FluidRef& o) { factory.TerminateFluid(o); });
    released(oPolynomial_, [&](PolynomialRef& o) { factory.TerminatePolynomial(o); });
    // The factory goes after its objects, because the calls above run through a reference to it.
    oOxal_.reset();
  }
  // Stands outside the factory's block, so the property components are ended even when no factory
  // is held. It must come before the application is reset below.
  if (oKVNFluidApp_) {
    if (oKVNFluidFrom_) Attempted([&] { oKVNFluidApp_->Terminate(oKVNFluidFrom_); });
    if (oKVNFluidTo_) Attempted([&] { oKVNFluidApp_->Terminate(oKVNFluidTo_); });
  }
  // With these fields empty, the next CreateModelComponents makes and starts the applications
  // again.
  oKVNFluidApp_.reset();
  oKVNControlValve2App_.reset();
  oKVNSensor2App_.reset();
  oKVNSensorApp_.reset();
  oKVNUnit3App_.reset();
  oKVNMath_.reset();
  return {};
}

// The log object and the class ID are kept, because the destructor still logs with them after
// calling this.
std::string Calculations::UnloadMe() {
  TerminateOxalObjects();
  oParent_.reset();
  return {};
}

}  // namespace KVNMultiFluidDLL
