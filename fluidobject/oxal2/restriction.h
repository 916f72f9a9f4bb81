#pragma once
// A restriction of the stand-in for the older fluid-object component: one Oxal3 restriction behind
// the members the calculation layer calls, with fluids of the stand-in handed in unwrapped, the
// restriction type (oType) and the signal of a total flow (GetSignalV) that only the older
// component has.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "fluidobject/restriction.h"
#include "math/oxal2_fluid.h"

namespace Oxal2 {

// The bypass constants of the loaded restriction record; error 91 when none is loaded.
class RestrictionType {
 public:
  explicit RestrictionType(std::shared_ptr<Oxal3::Restriction> oRestriction)
      : oRestriction_(std::move(oRestriction)) {}

  double dR1() const;
  double dR2() const;
  double dR3() const;

 private:
  std::shared_ptr<Oxal3::Restriction> oRestriction_;
};

class Restriction {
 public:
  explicit Restriction(std::shared_ptr<Oxal3::Restriction> oRestriction)
      : oRestriction_(std::move(oRestriction)) {}

  // The Oxal3 restriction inside.
  const std::shared_ptr<Oxal3::Restriction>& Inner() const { return oRestriction_; }

  // The wrapped restriction's key, which a flow conversion's sRestrictionID finds.
  const std::string& sID() const { return oRestriction_->sID(); }
  std::int32_t lSensorRev() const { return oRestriction_->lSensorRev(); }
  void lSensorRev(std::int32_t lValue) { oRestriction_->lSensorRev(lValue); }
  std::int32_t lSensor() const { return oRestriction_->lSensor(); }
  void lSensor(std::int32_t lCode) { oRestriction_->lSensor(lCode); }
  std::int32_t lRestrictionRev() const { return oRestriction_->lRestrictionRev(); }
  void lRestrictionRev(std::int32_t lValue) { oRestriction_->lRestrictionRev(lValue); }
  std::int32_t lRestriction() const { return oRestriction_->lRestriction(); }
  void lRestriction(std::int32_t lCode) { oRestriction_->lRestriction(lCode); }
  std::int32_t lNxP() const { return oRestriction_->lNxP(); }
  void lNxP(std::int32_t lValue) { oRestriction_->lNxP(lValue); }
  double dRestrMeas() const { return oRestriction_->dRestrMeas(); }
  void dRestrMeas(double dValue) { oRestriction_->dRestrMeas(dValue); }
  bool bUseRestrMeas() const { return oRestriction_->bUseRestrMeas(); }
  void bUseRestrMeas(bool bValue) { oRestriction_->bUseRestrMeas(bValue); }
  double dSpecifiedFactor() const { return oRestriction_->dSpecifiedFactor(); }
  void dSpecifiedFactor(double dValue) { oRestriction_->dSpecifiedFactor(dValue); }
  // Error 13 for a fluid of another component.
  const std::shared_ptr<KVNMath::Oxal2Fluid>& oFluid() const { return oFluid_; }
  void oFluid(std::shared_ptr<KVNMath::Oxal2Fluid> oFluid);
  automation::Variant Item(const std::string& sKey) const { return oRestriction_->Item(sKey); }
  double dNormFlow() const { return oRestriction_->dNormFlow(); }
  std::string GetLFECapacity(double dSensorFlowKgs, double& dLFEFlowKgs) const {
    return oRestriction_->GetLFECapacity(dSensorFlowKgs, dLFEFlowKgs);
  }
  std::string RestrPropertiesOK() const { return oRestriction_->RestrPropertiesOK(); }

  RestrictionType oType() const { return RestrictionType(oRestriction_); }
  // The sensor signal (V) of a total flow (kg/s) of the restriction's fluid: the flow is split
  // between the sensor and the elements of the bypass, and the restriction's own sensor gives the
  // signal of its share. "" or the error text.
  std::string GetSignalV(double& dFlowKgs, double& dSignalV) const;

 private:
  std::shared_ptr<Oxal3::Restriction> oRestriction_;
  std::shared_ptr<KVNMath::Oxal2Fluid> oFluid_;
};

}  // namespace Oxal2
