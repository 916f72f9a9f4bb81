#pragma once
// A flow conversion of the stand-in for the older fluid-object component: one Oxal3 flow conversion
// behind the members the calculation layer calls. Fluids of the stand-in are handed in unwrapped,
// and sensor and restriction keys are those of the wrapped Oxal3 objects, so the conversion finds
// them. dR1conversion is only kept: no conversion uses it.

#include <cstdint>
#include <memory>
#include <string>

#include "fluidobject/flow_conversion.h"
#include "math/oxal2_fluid.h"

namespace Oxal2 {

class FlowConversion {
 public:
  explicit FlowConversion(std::shared_ptr<Oxal3::FlowConversion> oFlowConversion)
      : oFlowConversion_(std::move(oFlowConversion)) {}

  // The Oxal3 flow conversion inside.
  const std::shared_ptr<Oxal3::FlowConversion>& Inner() const { return oFlowConversion_; }

  const std::string& sID() const { return oFlowConversion_->sID(); }
  void sSensorID(std::string sValue) { oFlowConversion_->sSensorID(std::move(sValue)); }
  void sRestrictionID(std::string sValue) { oFlowConversion_->sRestrictionID(std::move(sValue)); }
  double dSpecifiedFactor() const { return oFlowConversion_->dSpecifiedFactor(); }
  void dSpecifiedFactor(double dValue) { oFlowConversion_->dSpecifiedFactor(dValue); }
  std::int32_t lFormulaType() const { return oFlowConversion_->lFormulaType(); }
  void lFormulaType(std::int32_t lValue) { oFlowConversion_->lFormulaType(lValue); }
  double dNormFlow() const { return oFlowConversion_->dNormFlow(); }
  void dNormFlow(double dValue) { oFlowConversion_->dNormFlow(dValue); }
  std::int32_t lNxP() const { return oFlowConversion_->lNxP(); }
  void lNxP(std::int32_t lValue) { oFlowConversion_->lNxP(lValue); }
  double dRestrMeas() const { return oFlowConversion_->dRestrMeas(); }
  void dRestrMeas(double dValue) { oFlowConversion_->dRestrMeas(dValue); }
  bool bUseRestrMeas() const { return oFlowConversion_->bUseRestrMeas(); }
  void bUseRestrMeas(bool bValue) { oFlowConversion_->bUseRestrMeas(bValue); }
  double dR1conversion() const { return dR1conversion_; }
  void dR1conversion(double dValue) { dR1conversion_ = dValue; }

  // Error 13 for a fluid of another component.
  void SetFluids(const std::shared_ptr<KVNMath::Oxal2Fluid>& oFluidFrom,
                 const std::shared_ptr<KVNMath::Oxal2Fluid>& oFluidTo);
  bool FluidProperties3FOK(std::string& sError) { return oFlowConversion_->FluidProperties3FOK(sError); }
  double Convert(double dFlow = -1, const std::string& sFlowUnit = "") {
    return oFlowConversion_->Convert(dFlow, sFlowUnit);
  }
  double dMassFactor() const { return oFlowConversion_->dMassFactor(); }
  double dConvFactor() const { return oFlowConversion_->dConvFactor(); }
  double dFlowFactor() const { return oFlowConversion_->dFlowFactor(); }
  double dMassFactorCorrect() const { return oFlowConversion_->dMassFactorCorrect(); }
  double dConvFactorCorrect() const { return oFlowConversion_->dConvFactorCorrect(); }
  double dFlowFactorCorrect() const { return oFlowConversion_->dFlowFactorCorrect(); }

 private:
  std::shared_ptr<Oxal3::FlowConversion> oFlowConversion_;
  double dR1conversion_ = 0;
};

}  // namespace Oxal2
