#pragma once
// A restriction of the stand-in for the older fluid-object component: one Oxal3 restriction behind
// the shared restriction interface, with fluids of the stand-in handed in unwrapped, and the
// restriction type (oType) and the signal of a total flow (GetSignalV) that only the older
// component has.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/restriction_type.h"
#include "fluidobject/restriction.h"

namespace Oxal2 {

// The bypass constants of the loaded restriction record; error 91 when none is loaded.
class RestrictionType final : public FluidObject::RestrictionType {
 public:
  explicit RestrictionType(std::shared_ptr<Oxal3::Restriction> oRestriction)
      : oRestriction_(std::move(oRestriction)) {}

  double dR1() const override;
  double dR2() const override;
  double dR3() const override;

 private:
  std::shared_ptr<Oxal3::Restriction> oRestriction_;
};

class Restriction final : public FluidObject::Restriction {
 public:
  explicit Restriction(std::shared_ptr<Oxal3::Restriction> oRestriction)
      : oRestriction_(std::move(oRestriction)) {}

  // The Oxal3 restriction inside.
  const std::shared_ptr<Oxal3::Restriction>& Inner() const { return oRestriction_; }

  // The wrapped restriction's key, which a flow conversion's sRestrictionID finds.
  const std::string& sID() const override { return oRestriction_->sID(); }
  std::int32_t lSensorRev() const override { return oRestriction_->lSensorRev(); }
  void lSensorRev(std::int32_t lValue) override { oRestriction_->lSensorRev(lValue); }
  std::int32_t lSensor() const override { return oRestriction_->lSensor(); }
  void lSensor(std::int32_t lCode) override { oRestriction_->lSensor(lCode); }
  std::int32_t lRestrictionRev() const override { return oRestriction_->lRestrictionRev(); }
  void lRestrictionRev(std::int32_t lValue) override { oRestriction_->lRestrictionRev(lValue); }
  std::int32_t lRestriction() const override { return oRestriction_->lRestriction(); }
  void lRestriction(std::int32_t lCode) override { oRestriction_->lRestriction(lCode); }
  std::int32_t lNxP() const override { return oRestriction_->lNxP(); }
  void lNxP(std::int32_t lValue) override { oRestriction_->lNxP(lValue); }
  double dRestrMeas() const override { return oRestriction_->dRestrMeas(); }
  void dRestrMeas(double dValue) override { oRestriction_->dRestrMeas(dValue); }
  bool bUseRestrMeas() const override { return oRestriction_->bUseRestrMeas(); }
  void bUseRestrMeas(bool bValue) override { oRestriction_->bUseRestrMeas(bValue); }
  double dSpecifiedFactor() const override { return oRestriction_->dSpecifiedFactor(); }
  void dSpecifiedFactor(double dValue) override { oRestriction_->dSpecifiedFactor(dValue); }
  // Error 13 for a fluid of another component.
  void oFluid(std::shared_ptr<FluidObject::Fluid> oFluid) override;
  automation::Variant Item(const std::string& sKey) const override { return oRestriction_->Item(sKey); }
  double dNormFlow() override { return oRestriction_->dNormFlow(); }
  std::string GetLFECapacity(double dSensorFlowKgs, double& dLFEFlowKgs) override {
    return oRestriction_->GetLFECapacity(dSensorFlowKgs, dLFEFlowKgs);
  }
  std::string RestrPropertiesOK() override { return oRestriction_->RestrPropertiesOK(); }

  std::shared_ptr<FluidObject::RestrictionType> oType() const override {
    return std::make_shared<RestrictionType>(oRestriction_);
  }
  // The sensor signal (V) of a total flow (kg/s) of the restriction's fluid: the flow is split
  // between the sensor and the elements of the bypass, and the restriction's own sensor gives the
  // signal of its share. "" or the error text.
  std::string GetSignalV(double& dFlowKgs, double& dSignalV) override;

 private:
  std::shared_ptr<Oxal3::Restriction> oRestriction_;
};

}  // namespace Oxal2
