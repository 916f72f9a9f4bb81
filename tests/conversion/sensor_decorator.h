/*
 * Forwards the whole sensor interface to another sensor, so that a test can replace single answers
 * and leave the rest real. Setters change the wrapped sensor and getters read it back, so the
 * decorator keeps no values of its own and both always show the same state. Results, texts and
 * output parameters pass through unchanged.
 */
#pragma once
// A sensor of the fluid-object component that passes every member on to a real sensor; a test
// derives from it and answers the members whose behaviour it is about itself.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "automation/variant.h"
#include "fluidobject/interfaces/sensor.h"

namespace KVNMultiFluidDLL::testing {

class SensorDecorator : public FluidObject::Sensor {
 public:
  // The wrapped sensor must not be null, since the members use it without a check. Ownership is
  // shared, so it lives at least as long as the decorator.
  explicit SensorDecorator(std::shared_ptr<FluidObject::Sensor> inner) : inner_(std::move(inner)) {}

  // The reference points into the wrapped sensor, not into the decorator.
  const std::string& sID() const override { return inner_->sID(); }
  std::int32_t lSensorRev() const override { return inner_->lSensorRev(); }
  void lSensorRev(std::int32_t lValue) override { inner_->lSensorRev(lValue); }
  std::int32_t lSensor() const override { return inner_->lSensor(); }
  void lSensor(std::int32_t lCode) override { inner_->lSensor(lCode); }
  void lRestrictionRev(std::int32_t lValue) override { inner_->lRestrictionRev(lValue); }
  void lRestriction(std::int32_t lValue) override { inner_->lRestriction(lValue); }
  void oFluid(std::shared_ptr<FluidObject::Fluid> oFluid) override { inner_->oFluid(std::move(oFluid)); }
  const std::shared_ptr<KVNSensorDB::Component>& oSensorData() const override {
    return inner_->oSensorData();
  }
  automation::Variant Item(const std::string& sKey) const override { return inner_->Item(sKey); }
  // An override in a derived class answers only calls made through the decorator. Calls the
  // wrapped sensor makes on itself still reach its own members.
  std::string GetSignal(double dSensorFlow, double& dSensorSignal) override {
    return inner_->GetSignal(dSensorFlow, dSensorSignal);
  }
  std::string GetFlow(double dSensorSignal, double& dSensorFlow) override {
    return inner_->GetFlow(dSensorSignal, dSensorFlow);
  }
  std::string GetRange(double& dMinRange, double& dMaxRange, std::string& sRangeUnit,
                       double& dLinCrit) override {
    return inner_->GetRange(dMinRange, dMaxRange, sRangeUnit, dLinCrit);
  }
  std::string GetFlowRange(double& dMinSensorFlowKgs, double& dMaxSensorFlowKgs, double& dLinCrit) override {
    return inner_->GetFlowRange(dMinSensorFlowKgs, dMaxSensorFlowKgs, dLinCrit);
  }
  std::int16_t EvaluateMaxFlow(double& dMaxFlow) override { return inner_->EvaluateMaxFlow(dMaxFlow); }
  std::string SetNormFluid() override { return inner_->SetNormFluid(); }
  std::string SensorPropertiesOK() override { return inner_->SensorPropertiesOK(); }
  std::shared_ptr<FluidObject::SensorType> oType() const override { return inner_->oType(); }

  // The real sensor the members go to.
  const std::shared_ptr<FluidObject::Sensor>& Inner() const { return inner_; }

 private:
  // Set once by the constructor. Derived classes reach it through Inner().
  std::shared_ptr<FluidObject::Sensor> inner_;
};

}  // namespace KVNMultiFluidDLL::testing
