#pragma once
// A sensor of the stand-in for the older fluid-object component: one Oxal3 sensor behind the
// shared sensor interface, with fluids of the stand-in handed in unwrapped, and the sensor type
// (oType) that only the older component has.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "fluidobject/interfaces/sensor.h"
#include "fluidobject/interfaces/sensor_type.h"
#include "fluidobject/sensor.h"

namespace Oxal2 {

// The loaded sensor record as the older component's sensor type shows it. Each member raises
// error 91 when no record is loaded.
class SensorType final : public FluidObject::SensorType {
 public:
  explicit SensorType(std::shared_ptr<Oxal3::Sensor> oSensor) : oSensor_(std::move(oSensor)) {}

  // The record's "dDeltaT".
  double dT() const override;
  // The record's "sInfoDeltaT".
  std::string sInfoDeltaT() const override;
  // The record's "dS0"; the let changes the record in memory.
  double dS0() const override;
  void dS0(double dValue) const override;

 private:
  std::shared_ptr<Oxal3::Sensor> oSensor_;
};

class Sensor final : public FluidObject::Sensor {
 public:
  explicit Sensor(std::shared_ptr<Oxal3::Sensor> oSensor) : oSensor_(std::move(oSensor)) {}

  // The Oxal3 sensor inside.
  const std::shared_ptr<Oxal3::Sensor>& Inner() const { return oSensor_; }

  // The wrapped sensor's key, which a flow conversion's sSensorID finds.
  const std::string& sID() const override { return oSensor_->sID(); }
  std::int32_t lSensorRev() const override { return oSensor_->lSensorRev(); }
  void lSensorRev(std::int32_t lValue) override { oSensor_->lSensorRev(lValue); }
  std::int32_t lSensor() const override { return oSensor_->lSensor(); }
  void lSensor(std::int32_t lCode) override { oSensor_->lSensor(lCode); }
  void lRestrictionRev(std::int32_t lValue) override { oSensor_->lRestrictionRev(lValue); }
  void lRestriction(std::int32_t lValue) override { oSensor_->lRestriction(lValue); }
  // Error 13 for a fluid of another component.
  void oFluid(std::shared_ptr<FluidObject::Fluid> oFluid) override;
  const std::shared_ptr<KVNSensorDB::Component>& oSensorData() const override {
    return oSensor_->oSensorData();
  }
  automation::Variant Item(const std::string& sKey) const override { return oSensor_->Item(sKey); }

  std::string GetSignal(double dSensorFlow, double& dSensorSignal) override {
    return oSensor_->GetSignal(dSensorFlow, dSensorSignal);
  }
  std::string GetFlow(double dSensorSignal, double& dSensorFlow) override {
    return oSensor_->GetFlow(dSensorSignal, dSensorFlow);
  }
  std::string GetRange(double& dMinRange, double& dMaxRange, std::string& sRangeUnit,
                       double& dLinCrit) override {
    return oSensor_->GetRange(dMinRange, dMaxRange, sRangeUnit, dLinCrit);
  }
  std::string GetFlowRange(double& dMinSensorFlowKgs, double& dMaxSensorFlowKgs, double& dLinCrit) override {
    return oSensor_->GetFlowRange(dMinSensorFlowKgs, dMaxSensorFlowKgs, dLinCrit);
  }
  std::int16_t EvaluateMaxFlow(double& dMaxFlow) override { return oSensor_->EvaluateMaxFlow(dMaxFlow); }
  std::string SetNormFluid() override { return oSensor_->SetNormFluid(); }
  std::string SensorPropertiesOK() override { return oSensor_->SensorPropertiesOK(); }

  std::shared_ptr<FluidObject::SensorType> oType() const override {
    return std::make_shared<SensorType>(oSensor_);
  }

 private:
  std::shared_ptr<Oxal3::Sensor> oSensor_;
};

}  // namespace Oxal2
