#pragma once
// Sensor: the model of an instrument's thermal flow sensor. It holds the sensor record of the
// sensor catalogue chosen by code and revision, the fluid the sensor works in, and, made on first
// need, a norm fluid (air or water at 20 °C and 1.01325 bar (a)), a copy of the working fluid and a
// flow conversion of its own. It gives the sensor flow of a signal and back, and the sensor's range
// for the working fluid. Its text members trace under "Sensor" and return "" on success.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/object_ref.h"
#include "automation/variant.h"
#include "fluidobject/flow_element.h"
#include "fluidobject/interfaces/sensor.h"
#include "sensor/catalogue/component.h"

namespace catalogues {
class ComponentData;
}
namespace KVNSensorDB {
class Application;
}

namespace Oxal3 {

class FlowConversion;
class Fluid;

class Sensor : public FlowElement, public FluidObject::Sensor {
 public:
  Sensor() : FlowElement("Sens", false) {}
  ~Sensor() override;
  Sensor(const Sensor&) = delete;
  Sensor& operator=(const Sensor&) = delete;

  // Registers the sensor in the object tree and starts its own sensor catalogue below it.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);

  // The record's item under the key; nothing when the record or the item is missing.
  const std::string& sID() const override { return Element::sID(); }
  // The record's item under the key; nothing when the record or the item is missing.
  std::shared_ptr<catalogues::ComponentData> oData(const automation::Variant& vntDataKey) const;
  const automation::ObjectRef& Parent() const { return Parent_; }
  void Parent(automation::ObjectRef oParent) { Parent_ = std::move(oParent); }
  const std::shared_ptr<Oxal3::Application>& Application() const { return oApplication(); }
  const std::shared_ptr<KVNSensorDB::Component>& oSensorData() const override { return oSensorData_; }
  // The value of the record's item as the record hands it out (a key it lacks reads as its type's
  // default); error 91 when no record is loaded.
  automation::Variant Item(const std::string& sKey) const override;
  std::string Version() const;
  const std::shared_ptr<Fluid>& oFluid() const { return oFluid_; }
  // Error 13 for a fluid of another component.
  void oFluid(std::shared_ptr<FluidObject::Fluid> oFluid) override;
  std::int32_t lSensorRev() const override { return lSensorRev_; }
  // Takes effect at the next lSensor let.
  void lSensorRev(std::int32_t lValue) override { lSensorRev_ = lValue; }
  std::int32_t lSensor() const override { return lSensor_; }
  // Loads the record of the code at the revision set before (0 when none was); a failed load
  // leaves no record and -1 for code and revision.
  void lSensor(std::int32_t lCode) override;
  void lRestrictionRev(std::int32_t lValue) override { lRestrictionRev_ = lValue; }
  void lRestriction(std::int32_t lValue) override { lRestriction_ = lValue; }

  // The working fluid's maximum sensor flow (kg/s) at the record's "dLinCrit": -1 (True) when it
  // could not be found, 0 when it was. Without a record it raises.
  std::int16_t EvaluateMaxFlow(double& dMaxFlow) override;
  // The sensor flow (kg/s) of a signal (V) on the rising branch of the sensor's characteristic;
  // 0 when the signal lies beyond the characteristic's peak.
  std::string GetFlow(double dSensorSignal, double& dSensorFlow) override;
  // The sensor's range for the working fluid: from its characteristic in kg/s for calculation types
  // 1 and 2, the record's fixed range with its unit for type 3 (the caller's unit stays for a unit
  // code other than Pa (a), Pa (g) and g/h). A criterion of 0 (or none) lets the record choose;
  // the one used is handed back. The range is not cleared first.
  std::string GetRange(double& dMinRange, double& dMaxRange, std::string& sRangeUnit,
                       double& dLinCrit) override;
  std::string GetRange(double& dMinRange, double& dMaxRange, std::string& sRangeUnit);
  // The range from the characteristic in kg/s, for every calculation type.
  std::string GetFlowRange(double& dMinSensorFlowKgs, double& dMaxSensorFlowKgs, double& dLinCrit) override;
  std::string GetFlowRange(double& dMinSensorFlowKgs, double& dMaxSensorFlowKgs);
  // The signal (V) of a sensor flow (kg/s); left as it was when the signal cannot be had.
  std::string GetSignal(double dSensorFlow, double& dSensorSignal) override;

  // The norm fluid: "AiR" for a gas instrument, else "H2O", at 20 °C and 1.01325 bar (a). Every
  // step is attempted; the last failure's text is the result.
  std::string SetNormFluid() override;
  // The working fluid's mixture, state, properties, densities and letters copied into the sensor's
  // own fluid; every step attempted as in SetNormFluid.
  std::string SetFluidCopy();
  // The fluid's heat capacity (J/(kg K)) and thermal conductivity (W/(m K)) when it holds what a
  // sensor calculation needs, else the fluid's own reason.
  std::string FluidPropertiesOK(const std::shared_ptr<Fluid>& oFluid, double& dHeatCapacity,
                                double& dThermalConductivity);
  // Whether the record holds what its calculation type needs to compute a range.
  std::string SensorPropertiesOK() override;
  // Only the older component's sensors have a type: error 438.
  std::shared_ptr<FluidObject::SensorType> oType() const override;

  const std::shared_ptr<Fluid>& oNormFluid() const { return oNormFluid_; }
  const std::shared_ptr<Fluid>& oFluidCopy() const { return oFluidCopy_; }

 private:
  bool NeedsLoad(std::int32_t lCode) const;
  void Load(std::int32_t lCode);
  // Raised as the sensor's user error; the procedure's frame names where.
  [[noreturn]] static void RaiseMessage(const std::string& sMessage);
  // The record's item as a number.
  double Number(const char* sKey) const;
  // The sensor check, then "No sensor selected!" raised for a record of code 0.
  std::string SelectedSensorOK();
  // The range from the characteristic for the working fluid, each step only while no text.
  std::string CharacteristicRange(double& dMinFlow, double& dMaxFlow, double& dLinCrit);
  // The flow of the fluid at which the loss of linearity reaches the criterion.
  std::string PrivEvaluateMaxFlow(const std::shared_ptr<Fluid>& oFluid, double dLinCrit, double& dMaxFlow);
  // The maximum at the criterion given, or at the one the record chooses (handed back).
  std::string CalcMaxFlowSensorKgs(const std::shared_ptr<Fluid>& oFluid, double& dMaxFlow, double& dLinCrit);
  // The working fluid's flow at the record's lowest usable signal.
  std::string CalcMinFlowSensorKgs(double& dMinFlow);
  // The norm fluid's maximum flow over the working fluid's converted to the norm fluid, both at
  // 20 °C and 1.01325 bar (a).
  std::string CalcMaxFlowRatio(double& dRatio);

  automation::ObjectRef Parent_;
  std::shared_ptr<KVNSensorDB::Application> oSensorCatalogue_;
  std::shared_ptr<KVNSensorDB::Component> oSensorData_;
  std::shared_ptr<Fluid> oFluid_;
  std::shared_ptr<Fluid> oNormFluid_;
  std::shared_ptr<Fluid> oFluidCopy_;
  std::shared_ptr<FlowConversion> oFlowConversion_;
  std::int32_t lSensor_ = -1;
  std::int32_t lSensorRev_ = -1;
  std::int32_t lRestriction_ = 0;
  std::int32_t lRestrictionRev_ = 0;
};

}  // namespace Oxal3
