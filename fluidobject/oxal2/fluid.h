/*
 * Forwards the calls of two fluid interfaces to a single Oxal3::Fluid held by shared pointer. The
 * wrapper keeps no fluid values itself, so a value set through one base is what the other base
 * reads, and other holders of the same Oxal3 fluid work on that state too. Calls run straight
 * through: arguments go in, and results, reference parameters and exceptions come back unaltered.
 * Code that needs the wrapped object, such as InnerOf, takes it from Inner() instead of going
 * through the forwarding members.
 */
#pragma once
// A fluid of the stand-in for the older fluid-object component: one Oxal3 fluid behind every
// member of the shared fluid interface, which also serves the flow mathematics (name, gas flag,
// density conditions, densities). Made and taken back by the stand-in's Application.

#include <cstdint>
#include <memory>
#include <string>

#include "fluidobject/fluid.h"
#include "fluidobject/interfaces/fluid.h"
#include "math/oxal2_fluid.h"

namespace Oxal2 {

// Where both bases declare a member with the same signature, the one override here serves both.
// InnerOf casts from either base to this class, so Unit::ConvertFlowUnit reaches the same Oxal3
// fluid whether it is given a KVNMath::Oxal2Fluid or a FluidObject::Fluid.
class Fluid final : public KVNMath::Oxal2Fluid, public FluidObject::Fluid {
 public:
  // The pointer must not be null: the forwarding members dereference it without a test. The
  // caller's share is moved in, and the Oxal3 fluid then lives at least as long as this wrapper.
  explicit Fluid(std::shared_ptr<Oxal3::Fluid> oFluid) : oFluid_(std::move(oFluid)) {}

  // The Oxal3 fluid inside.
  const std::shared_ptr<Oxal3::Fluid>& Inner() const { return oFluid_; }

  // The reference is handed on from the Oxal3 fluid and not to a copy kept here, so copy the
  // string if it has to outlive that fluid or a later change of it.
  const std::string& sFluid() const override { return oFluid_->sFluid(); }
  // Loads the fluid as the Oxal3 fluid does: a name the fluid library does not know is a custom
  // fluid under that name. Raises the fluid's error.
  void sFluid(const std::string& sName) override { oFluid_->sFluid(sName); }
  std::string sName() const override { return oFluid_->sName(); }
  bool bIsMix() const override { return oFluid_->bIsMix(); }
  const std::string& sMixInfo() const override { return oFluid_->sMixInfo(); }
  // The returned string is the Oxal3 fluid's own answer, passed on as it is; the caller has to
  // look at it, since nothing here acts on it.
  std::string SetMixData(const std::string& sMix) override { return oFluid_->SetMixData(sMix); }
  bool bGasInstrument() const override { return oFluid_->bGasInstrument(); }
  // The flag has an effect beyond this class: Restriction::GetSignalV reads it from the Oxal3
  // fluid to choose between dGasViscosity and dLiquidViscosity for the bypass split.
  void bGasInstrument(bool bValue) override { oFluid_->bGasInstrument(bValue); }

  double dFlow() const override { return oFluid_->dFlow(); }
  void dFlow(double dValue) override { oFluid_->dFlow(dValue); }
  const std::string& sFlowUnit() const override { return oFluid_->sFlowUnit(); }
  // Setters that take their string by value move it onward, which spares a second copy; those that
  // take a const reference pass the reference on. The signatures have to match the base
  // declarations, or override fails to compile.
  void sFlowUnit(std::string sValue) override { oFluid_->sFlowUnit(std::move(sValue)); }
  double dDeltaT() const override { return oFluid_->dDeltaT(); }
  void dDeltaT(double dValue) override { oFluid_->dDeltaT(dValue); }
  const std::string& sInfoDeltaT() const override { return oFluid_->sInfoDeltaT(); }
  void sInfoDeltaT(std::string sValue) override { oFluid_->sInfoDeltaT(std::move(sValue)); }
  bool bDisplayDensity() const override { return oFluid_->bDisplayDensity(); }
  void bDisplayDensity(bool bValue) override { oFluid_->bDisplayDensity(bValue); }
  bool bSpeficifiedFactorUsed() const override { return oFluid_->bSpeficifiedFactorUsed(); }
  void bSpeficifiedFactorUsed(bool bValue) override { oFluid_->bSpeficifiedFactorUsed(bValue); }

  double dTemp() const override { return oFluid_->dTemp(); }
  void dTemp(double dValue) override { oFluid_->dTemp(dValue); }
  const std::string& sTempUnit() const override { return oFluid_->sTempUnit(); }
  void sTempUnit(std::string sValue) override { oFluid_->sTempUnit(std::move(sValue)); }
  double dPress() const override { return oFluid_->dPress(); }
  void dPress(double dValue) override { oFluid_->dPress(dValue); }
  const std::string& sPressUnit() const override { return oFluid_->sPressUnit(); }
  void sPressUnit(std::string sValue) override { oFluid_->sPressUnit(std::move(sValue)); }
  double dDensityTemp() const override { return oFluid_->dDensityTemp(); }
  void dDensityTemp(double dValue) override { oFluid_->dDensityTemp(dValue); }
  // The density units come back by value, unlike sTempUnit and sPressUnit, so the result stays
  // valid whatever happens to the fluid afterwards.
  std::string sDensityTempUnit() const override { return oFluid_->sDensityTempUnit(); }
  void sDensityTempUnit(const std::string& sValue) override { oFluid_->sDensityTempUnit(sValue); }
  double dDensityPress() const override { return oFluid_->dDensityPress(); }
  void dDensityPress(double dValue) override { oFluid_->dDensityPress(dValue); }
  std::string sDensityPressUnit() const override { return oFluid_->sDensityPressUnit(); }
  void sDensityPressUnit(const std::string& sValue) override { oFluid_->sDensityPressUnit(sValue); }

  const std::string& sCalcInfo() const override { return oFluid_->sCalcInfo(); }
  void SetCalcInfo(const std::string& sCalcInfo) override { oFluid_->SetCalcInfo(sCalcInfo); }
  const std::string& Info() const override { return oFluid_->Info(); }
  void Info(const std::string& sValue) override { oFluid_->Info(sValue); }

  // This class overrides only the setters of dDensity and dHeatCapacity. Reading is done through
  // the more specific members, such as dDensityActual or dHeatCapacitySI.
  void dDensity(double dValue) override { oFluid_->dDensity(dValue); }
  void dHeatCapacity(double dValue) override { oFluid_->dHeatCapacity(dValue); }
  double dViscosity() const override { return oFluid_->dViscosity(); }
  void dViscosity(double dValue) override { oFluid_->dViscosity(dValue); }
  double dThermalCond() const override { return oFluid_->dThermalCond(); }
  void dThermalCond(double dValue) override { oFluid_->dThermalCond(dValue); }
  // Not const, in contrast to dViscosity and dThermalCond, so it cannot be called through a const
  // reference to the fluid. The same holds for the gas and liquid properties below.
  double dHeatCapacitySI() override { return oFluid_->dHeatCapacitySI(); }
  void dHeatCapacitySI(double dValue) override { oFluid_->dHeatCapacitySI(dValue); }

  double dGasHeatCapacity() override { return oFluid_->dGasHeatCapacity(); }
  double dLiquidHeatCapacity() override { return oFluid_->dLiquidHeatCapacity(); }
  double dGasViscosity() override { return oFluid_->dGasViscosity(); }
  double dLiquidViscosity() override { return oFluid_->dLiquidViscosity(); }
  double dGasThermalCond() override { return oFluid_->dGasThermalCond(); }
  double dLiquidThermalCond() override { return oFluid_->dLiquidThermalCond(); }
  double dGasDensity() override { return oFluid_->dGasDensity(); }
  double dLiquidDensity() override { return oFluid_->dLiquidDensity(); }

  double dDensityActual() const override { return oFluid_->dDensityActual(); }
  void dDensityActual(double dValue) override { oFluid_->dDensityActual(dValue); }
  double dDensityCustom() const override { return oFluid_->dDensityCustom(); }
  void dDensityCustom(double dValue) override { oFluid_->dDensityCustom(dValue); }
  double dDensityNormal() const override { return oFluid_->dDensityNormal(); }
  void dDensityNormal(double dValue) override { oFluid_->dDensityNormal(dValue); }
  double dDensityStandard() const override { return oFluid_->dDensityStandard(); }
  void dDensityStandard(double dValue) override { oFluid_->dDensityStandard(dValue); }
  // The four Get members deliver the density through the reference parameter and return nothing,
  // so the caller's variable is handed directly to the Oxal3 fluid.
  void GetDensityActual(double& dDensity) override { oFluid_->GetDensityActual(dDensity); }
  void GetDensityCustom(double& dDensity) override { oFluid_->GetDensityCustom(dDensity); }
  void GetDensityNormal(double& dDensity) override { oFluid_->GetDensityNormal(dDensity); }
  void GetDensityStandard(double& dDensity) override { oFluid_->GetDensityStandard(dDensity); }
  bool bIsDensitySpecified() override { return oFluid_->bIsDensitySpecified(); }
  // A default argument follows the static type of the call: false applies to calls made on this
  // class, while a call through a base uses the default that base declares. Keep the two equal
  // when changing either.
  void SetSpecifiedDensity(double dTempK, double dPressPa, const std::string& sPhase, double dValue,
                           bool bIgnoreConditions = false) override {
    oFluid_->SetSpecifiedDensity(dTempK, dPressPa, sPhase, dValue, bIgnoreConditions);
  }
  void CalculateProperties() override { oFluid_->CalculateProperties(); }
  // Two results come back: the bool, and sMsg, which the Oxal3 fluid receives by reference.
  bool FluidProperties3FOK(std::int32_t lFormulaType, double dSpecifiedFactor, std::string& sMsg) override {
    return oFluid_->FluidProperties3FOK(lFormulaType, dSpecifiedFactor, sMsg);
  }

  std::string sPelorixVersion() const override { return oFluid_->sPelorixVersion(); }
  std::string sPelorixDatabaseVersion() const override { return oFluid_->sPelorixDatabaseVersion(); }

 private:
  // Set in the constructor and not replaced afterwards, so Inner() refers to the same Oxal3 fluid
  // for the whole life of the wrapper.
  std::shared_ptr<Oxal3::Fluid> oFluid_;
};

}  // namespace Oxal2
