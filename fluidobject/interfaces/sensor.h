#pragma once
// A thermal flow sensor of a fluid-object component as the calculation layer holds it: the
// sensor record chosen by code and revision, the fluid it works in, its signal and flow for that
// fluid and its range. Oxal3's sensor and the stand-in's both serve it; `oType` exists only on the
// older component's sensors and raises run-time error 438 on others.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"

namespace KVNSensorDB {
class Component;
}

namespace FluidObject {

class Fluid;
class SensorType;

class Sensor {
 public:
  virtual ~Sensor() = default;

  // The key a flow conversion's sSensorID finds the sensor by.
  virtual const std::string& sID() const = 0;
  virtual std::int32_t lSensorRev() const = 0;
  // Takes effect at the next lSensor let.
  virtual void lSensorRev(std::int32_t lValue) = 0;
  virtual std::int32_t lSensor() const = 0;
  // Loads the record of the code; a failed load leaves -1.
  virtual void lSensor(std::int32_t lCode) = 0;
  virtual void lRestrictionRev(std::int32_t lValue) = 0;
  virtual void lRestriction(std::int32_t lValue) = 0;
  // The fluid the sensor works in; error 13 for a fluid of another component.
  virtual void oFluid(std::shared_ptr<Fluid> oFluid) = 0;
  // The loaded sensor record; nothing before a record is loaded.
  virtual const std::shared_ptr<KVNSensorDB::Component>& oSensorData() const = 0;
  // The value of the record's item; error 91 without a record.
  virtual automation::Variant Item(const std::string& sKey) const = 0;

  // Signal (V) and sensor flow (kg/s) of the working fluid; "" or the error text.
  virtual std::string GetSignal(double dSensorFlow, double& dSensorSignal) = 0;
  virtual std::string GetFlow(double dSensorSignal, double& dSensorFlow) = 0;
  virtual std::string GetRange(double& dMinRange, double& dMaxRange, std::string& sRangeUnit,
                               double& dLinCrit) = 0;
  virtual std::string GetFlowRange(double& dMinSensorFlowKgs, double& dMaxSensorFlowKgs,
                                   double& dLinCrit) = 0;
  // -1 (True) when the maximum sensor flow could not be found, 0 when it was.
  virtual std::int16_t EvaluateMaxFlow(double& dMaxFlow) = 0;
  virtual std::string SetNormFluid() = 0;
  virtual std::string SensorPropertiesOK() = 0;

  // The older component's sensor type; error 438 elsewhere.
  virtual std::shared_ptr<SensorType> oType() const = 0;
};

}  // namespace FluidObject
