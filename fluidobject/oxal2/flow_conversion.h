#pragma once
// A flow conversion of the stand-in for the older fluid-object component: one Oxal3 flow conversion
// behind the shared flow-conversion interface. Fluids of the stand-in are handed in unwrapped, and
// sensor and restriction keys are those of the wrapped Oxal3 objects, so the conversion finds
// them. dR1conversion is only kept: no conversion uses it.

#include <cstdint>
#include <memory>
#include <string>

#include "fluidobject/flow_conversion.h"
#include "fluidobject/interfaces/flow_conversion.h"

namespace Oxal2 {

class FlowConversion final : public FluidObject::FlowConversion {
 public:
  explicit FlowConversion(std::shared_ptr<Oxal3::FlowConversion> oFlowConversion)
      : oFlowConversion_(std::move(oFlowConversion)) {}

  // The Oxal3 flow conversion inside.
  const std::shared_ptr<Oxal3::FlowConversion>& Inner() const { return oFlowConversion_; }

  const std::string& sID() const override { return oFlowConversion_->sID(); }
  void sSensorID(std::string sValue) override { oFlowConversion_->sSensorID(std::move(sValue)); }
  void sRestrictionID(std::string sValue) override { oFlowConversion_->sRestrictionID(std::move(sValue)); }
  double dSpecifiedFactor() const override { return oFlowConversion_->dSpecifiedFactor(); }
  void dSpecifiedFactor(double dValue) override { oFlowConversion_->dSpecifiedFactor(dValue); }
  std::int32_t lFormulaType() const override { return oFlowConversion_->lFormulaType(); }
  void lFormulaType(std::int32_t lValue) override { oFlowConversion_->lFormulaType(lValue); }
  double dNormFlow() const override { return oFlowConversion_->dNormFlow(); }
  void dNormFlow(double dValue) override { oFlowConversion_->dNormFlow(dValue); }
  std::int32_t lNxP() const override { return oFlowConversion_->lNxP(); }
  void lNxP(std::int32_t lValue) override { oFlowConversion_->lNxP(lValue); }
  double dRestrMeas() const override { return oFlowConversion_->dRestrMeas(); }
  void dRestrMeas(double dValue) override { oFlowConversion_->dRestrMeas(dValue); }
  bool bUseRestrMeas() const override { return oFlowConversion_->bUseRestrMeas(); }
  void bUseRestrMeas(bool bValue) override { oFlowConversion_->bUseRestrMeas(bValue); }
  double dR1conversion() const { return dR1conversion_; }
  void dR1conversion(double dValue) override { dR1conversion_ = dValue; }

  // Error 13 for a fluid of another component.
  void SetFluids(std::shared_ptr<FluidObject::Fluid> oFluidFrom,
                 std::shared_ptr<FluidObject::Fluid> oFluidTo) override;
  bool FluidProperties3FOK(std::string& sError) override {
    return oFlowConversion_->FluidProperties3FOK(sError);
  }
  double Convert(double dFlow = -1, const std::string& sFlowUnit = "") override {
    return oFlowConversion_->Convert(dFlow, sFlowUnit);
  }
  double dMassFactor() const override { return oFlowConversion_->dMassFactor(); }
  double dConvFactor() const override { return oFlowConversion_->dConvFactor(); }
  double dFlowFactor() const override { return oFlowConversion_->dFlowFactor(); }
  double dMassFactorCorrect() const override { return oFlowConversion_->dMassFactorCorrect(); }
  double dConvFactorCorrect() const override { return oFlowConversion_->dConvFactorCorrect(); }
  double dFlowFactorCorrect() const override { return oFlowConversion_->dFlowFactorCorrect(); }

 private:
  std::shared_ptr<Oxal3::FlowConversion> oFlowConversion_;
  double dR1conversion_ = 0;
};

}  // namespace Oxal2
