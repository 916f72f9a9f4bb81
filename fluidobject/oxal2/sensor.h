#pragma once
// A sensor of the stand-in for the older fluid-object component: one Oxal3 sensor behind the
// members the calculation layer calls, with fluids of the stand-in handed in unwrapped, and the
// sensor type (oType) that only the older component has.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "fluidobject/sensor.h"
#include "math/oxal2_fluid.h"

namespace Oxal2 {

// The loaded sensor record as the older component's sensor type shows it. Each member raises
// error 91 when no record is loaded.
class SensorType {
 public:
  explicit SensorType(std::shared_ptr<Oxal3::Sensor> oSensor) : oSensor_(std::move(oSensor)) {}

  // The heater's temperature rise (K), the record's "dDeltaT".
  double dT() const;
  // The record's "sInfoDeltaT".
  std::string sInfoDeltaT() const;
  // The sensor constant, the record's "dS0"; the let changes the record in memory.
  double dS0() const;
  void dS0(double dValue) const;

 private:
  std::shared_ptr<Oxal3::Sensor> oSensor_;
};

class Sensor {
 public:
  explicit Sensor(std::shared_ptr<Oxal3::Sensor> oSensor) : oSensor_(std::move(oSensor)) {}

  // The Oxal3 sensor inside.
  const std::shared_ptr<Oxal3::Sensor>& Inner() const { return oSensor_; }

  // The wrapped sensor's key, which a flow conversion's sSensorID finds.
  const std::string& sID() const { return oSensor_->sID(); }
  std::int32_t lSensorRev() const { return oSensor_->lSensorRev(); }
  void lSensorRev(std::int32_t lValue) { oSensor_->lSensorRev(lValue); }
  std::int32_t lSensor() const { return oSensor_->lSensor(); }
  void lSensor(std::int32_t lCode) { oSensor_->lSensor(lCode); }
  void lRestrictionRev(std::int32_t lValue) { oSensor_->lRestrictionRev(lValue); }
  void lRestriction(std::int32_t lValue) { oSensor_->lRestriction(lValue); }
  // Error 13 for a fluid of another component.
  const std::shared_ptr<KVNMath::Oxal2Fluid>& oFluid() const { return oFluid_; }
  void oFluid(std::shared_ptr<KVNMath::Oxal2Fluid> oFluid);
  automation::Variant Item(const std::string& sKey) const { return oSensor_->Item(sKey); }

  std::string GetSignal(double dSensorFlow, double& dSensorSignal) const {
    return oSensor_->GetSignal(dSensorFlow, dSensorSignal);
  }
  std::string GetFlow(double dSensorSignal, double& dSensorFlow) const {
    return oSensor_->GetFlow(dSensorSignal, dSensorFlow);
  }
  std::string GetRange(double& dMinRange, double& dMaxRange, std::string& sRangeUnit,
                       double& dLinCrit) const {
    return oSensor_->GetRange(dMinRange, dMaxRange, sRangeUnit, dLinCrit);
  }
  std::string GetFlowRange(double& dMinSensorFlowKgs, double& dMaxSensorFlowKgs, double& dLinCrit) const {
    return oSensor_->GetFlowRange(dMinSensorFlowKgs, dMaxSensorFlowKgs, dLinCrit);
  }
  std::int16_t EvaluateMaxFlow(double& dMaxFlow) const { return oSensor_->EvaluateMaxFlow(dMaxFlow); }
  std::string SetNormFluid() const { return oSensor_->SetNormFluid(); }
  std::string SensorPropertiesOK() const { return oSensor_->SensorPropertiesOK(); }

  SensorType oType() const { return SensorType(oSensor_); }

 private:
  std::shared_ptr<Oxal3::Sensor> oSensor_;
  std::shared_ptr<KVNMath::Oxal2Fluid> oFluid_;
};

}  // namespace Oxal2
