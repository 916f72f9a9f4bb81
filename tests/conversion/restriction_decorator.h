#pragma once
// A restriction of the fluid-object component that passes every member on to a real restriction;
// a test derives from it and answers the members whose behaviour it is about itself.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "automation/variant.h"
#include "fluidobject/interfaces/restriction.h"

namespace KVNMultiFluidDLL::testing {

class RestrictionDecorator : public FluidObject::Restriction {
 public:
  explicit RestrictionDecorator(std::shared_ptr<FluidObject::Restriction> inner) : inner_(std::move(inner)) {}

  const std::string& sID() const override { return inner_->sID(); }
  std::int32_t lSensorRev() const override { return inner_->lSensorRev(); }
  void lSensorRev(std::int32_t lValue) override { inner_->lSensorRev(lValue); }
  std::int32_t lSensor() const override { return inner_->lSensor(); }
  void lSensor(std::int32_t lCode) override { inner_->lSensor(lCode); }
  std::int32_t lRestrictionRev() const override { return inner_->lRestrictionRev(); }
  void lRestrictionRev(std::int32_t lValue) override { inner_->lRestrictionRev(lValue); }
  std::int32_t lRestriction() const override { return inner_->lRestriction(); }
  void lRestriction(std::int32_t lCode) override { inner_->lRestriction(lCode); }
  std::int32_t lNxP() const override { return inner_->lNxP(); }
  void lNxP(std::int32_t lValue) override { inner_->lNxP(lValue); }
  double dRestrMeas() const override { return inner_->dRestrMeas(); }
  void dRestrMeas(double dValue) override { inner_->dRestrMeas(dValue); }
  bool bUseRestrMeas() const override { return inner_->bUseRestrMeas(); }
  void bUseRestrMeas(bool bValue) override { inner_->bUseRestrMeas(bValue); }
  double dSpecifiedFactor() const override { return inner_->dSpecifiedFactor(); }
  void dSpecifiedFactor(double dValue) override { inner_->dSpecifiedFactor(dValue); }
  void oFluid(std::shared_ptr<FluidObject::Fluid> oFluid) override { inner_->oFluid(std::move(oFluid)); }
  automation::Variant Item(const std::string& sKey) const override { return inner_->Item(sKey); }
  double dNormFlow() override { return inner_->dNormFlow(); }
  std::string GetLFECapacity(double dSensorFlowKgs, double& dLFEFlowKgs) override {
    return inner_->GetLFECapacity(dSensorFlowKgs, dLFEFlowKgs);
  }
  std::string RestrPropertiesOK() override { return inner_->RestrPropertiesOK(); }
  std::shared_ptr<FluidObject::RestrictionType> oType() const override { return inner_->oType(); }
  std::string GetSignalV(double& dFlowKgs, double& dSignalV) override {
    return inner_->GetSignalV(dFlowKgs, dSignalV);
  }

  // The real restriction the members go to.
  const std::shared_ptr<FluidObject::Restriction>& Inner() const { return inner_; }

 private:
  std::shared_ptr<FluidObject::Restriction> inner_;
};

}  // namespace KVNMultiFluidDLL::testing
