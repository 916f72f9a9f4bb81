#pragma once
// The physics layer as the conversion orchestrator calls it: it makes the fluid-object component
// and its objects, loads the working set's instrument and fluidsets into them, and hands out the
// objects it holds. The orchestrator gets it from the library's internal creator (see
// internal_creators.h) and holds it for its whole life; the physics layer holds the orchestrator
// in oParent until UnloadMe. Every member returning a String returns "" or the error text.

#include <memory>
#include <string>

namespace KVNDebugDLL {
class Application;
}
namespace KVNDataClassic {
class Data;
}
namespace KVNFluid {
class Component;
}
namespace Oxal3 {
class FlowConversion;
class Fluid;
class Restriction;
class Sensor;
class Unit;
}  // namespace Oxal3

namespace KVNMultiFluidDLL {

class clsLinearisation;

class clsCalculations {
 public:
  virtual ~clsCalculations() = default;

  // Keeps the diagnostics object and registers in its object tree (key "clsCalc").
  virtual std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) = 0;
  // The owning orchestrator, through which the working set is read.
  virtual void oParent(std::shared_ptr<clsLinearisation> oParent) = 0;
  // Makes the fluid-object component that the method letters select, with its fluids, sensors,
  // restrictions, flow conversion and unit object, and the model components.
  virtual std::string CreateOxalObjects(const std::string& sInfo) = 0;
  // Loads the parent's working set into the component's objects; findings go into sWarning
  // ("Oxal objects are not set." before CreateOxalObjects).
  virtual std::string SetOxalObjects(std::string& sWarning) = 0;
  // Releases the component's objects and oParent.
  virtual std::string UnloadMe() = 0;
  // The temperature-offset flags of the instrument record and the reference records, from the
  // sensor records.
  virtual std::string SetDeltaTBooleans(std::shared_ptr<KVNDataClassic::Data>& oData) = 0;

  // The objects held; none before CreateOxalObjects made them.
  virtual std::shared_ptr<Oxal3::Fluid> oFluidFrom() const = 0;
  virtual std::shared_ptr<Oxal3::Fluid> oFluidTo() const = 0;
  virtual std::shared_ptr<KVNFluid::Component> oKVNFluidFrom() const = 0;
  virtual std::shared_ptr<KVNFluid::Component> oKVNFluidTo() const = 0;
  virtual std::shared_ptr<Oxal3::Sensor> oSensor() const = 0;
  virtual std::shared_ptr<Oxal3::Restriction> oRestriction() const = 0;
  virtual std::shared_ptr<Oxal3::Unit> oUnit() const = 0;
  virtual std::shared_ptr<Oxal3::FlowConversion> oFlowConv() const = 0;
};

}  // namespace KVNMultiFluidDLL
