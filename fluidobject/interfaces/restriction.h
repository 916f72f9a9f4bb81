#pragma once
// The laminar-flow element of a fluid-object component as the calculation layer holds it: the
// restriction record chosen by code and revision with its paired sensor, the element count and
// the measured restriction, the fluid it works in, its norm flow and bypass flow. Oxal3's
// restriction and the stand-in's both serve it; `oType` and `GetSignalV` exist only on the older
// component's restrictions and raise run-time error 438 on others.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"

namespace FluidObject {

class Fluid;
class RestrictionType;

class Restriction {
 public:
  virtual ~Restriction() = default;

  // The key a flow conversion's sRestrictionID finds the restriction by.
  virtual const std::string& sID() const = 0;
  virtual std::int32_t lSensorRev() const = 0;
  virtual void lSensorRev(std::int32_t lValue) = 0;
  virtual std::int32_t lSensor() const = 0;
  virtual void lSensor(std::int32_t lCode) = 0;
  virtual std::int32_t lRestrictionRev() const = 0;
  virtual void lRestrictionRev(std::int32_t lValue) = 0;
  virtual std::int32_t lRestriction() const = 0;
  // Loads the record of the code; a failed load leaves -1.
  virtual void lRestriction(std::int32_t lCode) = 0;
  virtual std::int32_t lNxP() const = 0;
  virtual void lNxP(std::int32_t lValue) = 0;
  virtual double dRestrMeas() const = 0;
  virtual void dRestrMeas(double dValue) = 0;
  virtual bool bUseRestrMeas() const = 0;
  virtual void bUseRestrMeas(bool bValue) = 0;
  virtual double dSpecifiedFactor() const = 0;
  virtual void dSpecifiedFactor(double dValue) = 0;
  // The fluid the restriction works in; error 13 for a fluid of another component.
  virtual void oFluid(std::shared_ptr<Fluid> oFluid) = 0;
  // The value of the record's item; error 91 without a record or for a key it lacks.
  virtual automation::Variant Item(const std::string& sKey) const = 0;

  // The working fluid's flow as the norm fluid's (ln/min gas, g/h liquid); -1 without a flow.
  virtual double dNormFlow() = 0;
  // The flow through the bypass (kg/s) for a flow through the sensor (kg/s).
  virtual std::string GetLFECapacity(double dSensorFlowKgs, double& dLFEFlowKgs) = 0;
  virtual std::string RestrPropertiesOK() = 0;

  // The older component's restriction type; error 438 elsewhere.
  virtual std::shared_ptr<RestrictionType> oType() const = 0;
  // The older component's sensor signal (V) of a total flow (kg/s); error 438 elsewhere.
  virtual std::string GetSignalV(double& dFlowKgs, double& dSignalV) = 0;
};

}  // namespace FluidObject
