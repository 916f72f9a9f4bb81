#pragma once
// The flow conversion of a fluid-object component as the calculation layer holds it: the flow of
// one fluid converted into the other fluid's mass flow that gives the sensor the same signal, by
// the formula type of the sensor and restriction it finds by key, with the factors of the last
// conversion. Oxal3's flow conversion and the stand-in's both serve it; `dR1conversion` exists
// only on the older component's and raises run-time error 438 on others.

#include <cstdint>
#include <memory>
#include <string>

namespace FluidObject {

class Fluid;

class FlowConversion {
 public:
  virtual ~FlowConversion() = default;

  virtual const std::string& sID() const = 0;
  // The keys of the sensor and the restriction the formulas use.
  virtual void sSensorID(std::string sValue) = 0;
  virtual void sRestrictionID(std::string sValue) = 0;
  virtual double dSpecifiedFactor() const = 0;
  virtual void dSpecifiedFactor(double dValue) = 0;
  virtual std::int32_t lFormulaType() const = 0;
  virtual void lFormulaType(std::int32_t lValue) = 0;
  virtual double dNormFlow() const = 0;
  virtual void dNormFlow(double dValue) = 0;
  virtual std::int32_t lNxP() const = 0;
  virtual void lNxP(std::int32_t lValue) = 0;
  virtual double dRestrMeas() const = 0;
  virtual void dRestrMeas(double dValue) = 0;
  virtual bool bUseRestrMeas() const = 0;
  virtual void bUseRestrMeas(bool bValue) = 0;
  // The older component's adapted restriction constant; error 438 elsewhere.
  virtual void dR1conversion(double dValue) = 0;

  // From the first fluid to the second; error 13 for a fluid of another component.
  virtual void SetFluids(std::shared_ptr<Fluid> oFluidFrom, std::shared_ptr<Fluid> oFluidTo) = 0;
  // Whether both fluids carry what the formula type needs; sError gets the reasons.
  virtual bool FluidProperties3FOK(std::string& sError) = 0;
  // The second fluid's mass flow (kg/s) for the flow of the first in sFlowUnit (the first fluid's
  // own flow when dFlow is -1 or the unit empty); -1 when it cannot convert.
  virtual double Convert(double dFlow = -1, const std::string& sFlowUnit = "") = 0;

  virtual double dMassFactor() const = 0;
  virtual double dConvFactor() const = 0;
  virtual double dFlowFactor() const = 0;
  virtual double dMassFactorCorrect() const = 0;
  virtual double dConvFactorCorrect() const = 0;
  virtual double dFlowFactorCorrect() const = 0;
};

}  // namespace FluidObject
