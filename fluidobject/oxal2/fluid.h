#pragma once
// A fluid of the stand-in for the older fluid-object component: one Oxal3 fluid
// behind the members the flow mathematics uses (name, gas flag, density
// conditions, densities). Made and taken back by the stand-in's Application.

#include <memory>
#include <string>

#include "fluidobject/fluid.h"
#include "math/oxal2_fluid.h"

namespace Oxal2 {

class Fluid : public KVNMath::Oxal2Fluid {
 public:
  explicit Fluid(std::shared_ptr<Oxal3::Fluid> oFluid) : oFluid_(std::move(oFluid)) {}

  // The Oxal3 fluid inside.
  const std::shared_ptr<Oxal3::Fluid>& Inner() const { return oFluid_; }

  // Loads the fluid; raises the fluid's error for a name the fluid library does
  // not know.
  void sFluid(const std::string& sName) override { oFluid_->sFluid(sName); }
  bool bGasInstrument() const override { return oFluid_->bGasInstrument(); }
  void bGasInstrument(bool bValue) override { oFluid_->bGasInstrument(bValue); }
  double dDensityTemp() const override { return oFluid_->dDensityTemp(); }
  void dDensityTemp(double dValue) override { oFluid_->dDensityTemp(dValue); }
  std::string sDensityTempUnit() const override { return oFluid_->sDensityTempUnit(); }
  void sDensityTempUnit(const std::string& sValue) override { oFluid_->sDensityTempUnit(sValue); }
  double dDensityPress() const override { return oFluid_->dDensityPress(); }
  void dDensityPress(double dValue) override { oFluid_->dDensityPress(dValue); }
  std::string sDensityPressUnit() const override { return oFluid_->sDensityPressUnit(); }
  void sDensityPressUnit(const std::string& sValue) override { oFluid_->sDensityPressUnit(sValue); }
  double dGasDensity() override { return oFluid_->dGasDensity(); }
  double dLiquidDensity() override { return oFluid_->dLiquidDensity(); }
  bool bIsDensitySpecified() override { return oFluid_->bIsDensitySpecified(); }

 private:
  std::shared_ptr<Oxal3::Fluid> oFluid_;
};

}  // namespace Oxal2
