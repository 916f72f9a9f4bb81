#pragma once
// One fluid for one flow calculation (Oxal3's Fluid): a pure, database, custom or mixture fluid of
// the fluid-property engine, its actual and density conditions in the caller's units with their
// copies in K and bar (a), the values a user specified, and per property position (1 density,
// 2 heat capacity, 3 viscosity, 4 thermal conductivity, 5 to 8 the actual, custom, normal and
// standard densities) a method letter (`sCalcInfo`: "S" the specified value, "?" none, any other
// letter asks the engine by it), a status letter (`Info`: how the value was had) and the phase
// found. Members that can fail return their error text, except the `sFluid` let and `sPhase`,
// which raise. Made and ended by the component's factory.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/object_ref.h"
#include "diagnostics/application.h"
#include "fluidobject/condition_value.h"
#include "fluidobject/element.h"
#include "fluidobject/engine_fluid.h"
#include "fluidobject/fluid_engine.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/phase_text.h"
#include "fluidobject/property_code.h"

namespace KVNFluid2 {
class Application;
}

namespace Oxal3 {

class Application;
class Unit;

class Fluid : public Element, public FluidObject::Fluid {
 public:
  Fluid() = default;
  ~Fluid() override;
  Fluid(const Fluid&) = delete;
  Fluid& operator=(const Fluid&) = delete;

  // For the factory, in this order.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                       std::shared_ptr<KVNFluid2::Application> oKVNFluid2App);
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug,
                       std::shared_ptr<FluidEngine> oEngine);
  void SetApplication(const std::shared_ptr<Oxal3::Application>& oApplication);

  // Plain members.
  const std::shared_ptr<Oxal3::Application>& Application() const { return oApplication_; }
  const automation::ObjectRef& Parent() const { return parent_; }
  void Parent(automation::ObjectRef value) { parent_ = std::move(value); }
  const std::string& sFlowUnit() const override { return sFlowUnit_; }
  void sFlowUnit(std::string value) override { sFlowUnit_ = std::move(value); }
  const std::string& sFlowConditions() const { return sFlowConditions_; }
  void sFlowConditions(std::string value) { sFlowConditions_ = std::move(value); }
  const std::string& sRemark() const { return sRemark_; }
  void sRemark(std::string value) { sRemark_ = std::move(value); }
  double dFlow() const override { return dFlow_; }
  void dFlow(double value) override { dFlow_ = value; }
  bool bDisplayDensity() const override { return bDisplayDensity_; }
  void bDisplayDensity(bool value) override { bDisplayDensity_ = value; }
  bool bSpeficifiedFactorUsed() const override { return bSpeficifiedFactorUsed_; }
  void bSpeficifiedFactorUsed(bool value) override { bSpeficifiedFactorUsed_ = value; }
  bool bGasInstrument() const override { return bGasInstrument_; }
  void bGasInstrument(bool value) override { bGasInstrument_ = value; }
  double dDeltaT() const override { return dDeltaT_; }
  void dDeltaT(double value) override { dDeltaT_ = value; }
  const std::string& sInfoDeltaT() const override { return sInfoDeltaT_; }
  void sInfoDeltaT(std::string value) override { sInfoDeltaT_ = std::move(value); }
  const std::string& sError() const { return sError_; }
  std::int32_t lError() const { return lError_; }
  std::int32_t hFluid() const { return -1; }
  void hFluid(std::int32_t /*value*/) {}
  std::string sPelorixDir() const { return {}; }
  std::string sPelorixVersion() const override;
  std::string sPelorixDatabaseVersion() const override;
  std::string Version() const;
  std::shared_ptr<KVNFluid2::Component> oKVNFluid2() const;
  std::shared_ptr<KVNFluid2::IntrinsicProperties> oIntrinsicProperties() const;
  // The fluid's long name.
  std::string sName() const override;
  void CloseFluid();

  // The conditions: a new value or unit text (compared exactly) marks the temperature or the
  // pressure for conversion to K and bar (a). The ranges take "a..b" as its mean.
  double dTemp() const override { return temperature_.dValue; }
  void dTemp(double value) override { MarkIf(bTempChanged_, temperature_.SetValue(value)); }
  const std::string& sTempUnit() const override { return temperature_.sUnit; }
  void sTempUnit(std::string value) override {
    MarkIf(bTempChanged_, temperature_.SetUnit(std::move(value)));
  }
  double dPress() const override { return pressure_.dValue; }
  void dPress(double value) override { MarkIf(bPressChanged_, pressure_.SetValue(value)); }
  const std::string& sPressUnit() const override { return pressure_.sUnit; }
  void sPressUnit(std::string value) override { MarkIf(bPressChanged_, pressure_.SetUnit(std::move(value))); }
  double dDensityTemp() const override { return densityTemperature_.dValue; }
  void dDensityTemp(double value) override { MarkIf(bTempChanged_, densityTemperature_.SetValue(value)); }
  std::string sDensityTempUnit() const override { return densityTemperature_.sUnit; }
  void sDensityTempUnit(const std::string& value) override {
    MarkIf(bTempChanged_, densityTemperature_.SetUnit(value));
  }
  double dDensityPress() const override { return densityPressure_.dValue; }
  void dDensityPress(double value) override { MarkIf(bPressChanged_, densityPressure_.SetValue(value)); }
  std::string sDensityPressUnit() const override { return densityPressure_.sUnit; }
  void sDensityPressUnit(const std::string& value) override {
    MarkIf(bPressChanged_, densityPressure_.SetUnit(value));
  }
  void sTempRange(const std::string& value);
  void sPressRange(const std::string& value);
  // As last converted, without converting.
  double dTempK() const { return dTempK_; }
  double dPressBara() const { return dPressBara_; }
  double dDensityTempK() const { return dDensityTempK_; }
  double dDensityPressBara() const { return dDensityPressBara_; }
  // The marked actual conditions, and the density conditions every time they are asked for, to
  // K and bar (a) through the fluid's unit object. A condition whose unit cannot be converted
  // stays marked (and its SI copy as it was); the first such error text is returned.
  std::string ConvertConditionsToSI(bool bDensityConditions);

  // Names and mixtures.
  const std::string& sFluid() const override { return sFluid_; }
  // Loads the fluid (or, after SetMixData, the mixture) unless it is loaded already; raises.
  void sFluid(const std::string& value) override;
  bool IsFluidLoaded() const { return bIsFluidLoaded_; }
  bool bIsMix() const override { return bIsMix_; }
  // A new value makes the next sFluid let load again, whatever its name.
  void bIsMix(bool value);
  const std::string& sMixInfo() const override { return sMixInfo_; }
  void sMixInfo(std::string value) { sMixInfo_ = std::move(value); }
  std::string SetMixData(const std::string& sMix) override;
  void GetMixData(std::int32_t& lMixType, std::int32_t& lNrOfMixFluids, std::vector<std::string>& asMixFluids,
                  std::vector<double>& adFraction, double& dMixTempK, double& dMixPressPa) const;
  // The mixture's molar mass in kg/mol; -1 for a single fluid or on failure.
  double dMolMassMix();
  // The engine's spelling and long name of another fluid; the loaded fluid is not touched.
  std::string CheckNameAndGetLongName(std::string& sFluid, std::string& sLongName);
  // The molar mass (when dMolMassKgmol is not -1) and the density at the conditions in K and
  // bar (a) (when dDensity is not -1) of another fluid; with the name alone nothing is computed.
  std::string GetPrivateMolMassOrDensity(const std::string& sFluid);
  std::string GetPrivateMolMassOrDensity(const std::string& sFluid, double& dMolMassKgmol);
  std::string GetPrivateMolMassOrDensity(const std::string& sFluid, double& dMolMassKgmol, double dTempK,
                                         double dPressBara, double& dDensity);

  // Method and status letters.
  const std::string& sCalcInfo() const override { return sCalcInfo_; }
  void SetCalcInfo(const std::string& sCalcInfo) override;
  const std::string& Info() const override { return sInfo_; }
  // Status letters of a fluidset, also in their older 4, 5 and 9 letter forms.
  void Info(const std::string& value) override;

  // Specified values of positions 1 to 4 (a value not above 0 becomes -1, not available).
  void dDensity(double value) override;
  void dHeatCapacity(double value) override;
  double dViscosity() const override { return dViscosity_; }
  void dViscosity(double value) override;
  double dThermalCond() const override { return dThermalCond_; }
  void dThermalCond(double value) override;
  // In J/(kg K): the calculated (or specified) heat capacity; the let specifies it.
  double dHeatCapacitySI() override;
  void dHeatCapacitySI(double value) override;
  // The specified heat capacity in J/(kg K).
  double dOxal2HeatCapacitySI() const;
  const std::string& sHeatCapacity() const { return sHeatCapacity_; }
  const std::string& sViscosity() const { return sViscosity_; }
  const std::string& sThermalCond() const { return sThermalCond_; }
  std::string sHeatCapacitySI() const { return {}; }

  // Properties, each calculated afresh by its method letter. Heat capacities are in kcal/(kg K)
  // for a gas and kJ/(kg K) for a liquid; texts are "#N/A" where the value is -1.
  double dMolMass();
  double dPvapour();
  std::string sPvapour();
  double dTvapour();
  double dHvap();
  std::string sHvap();
  double dGasDensity() override;
  double dLiquidDensity() override;
  std::string sPelorixGasDensity();
  std::string sPelorixLiquidDensity();
  std::string sGasDensity() { return sPelorixGasDensity(); }
  std::string sLiquidDensity() { return sPelorixLiquidDensity(); }
  double dGasHeatCapacity() override;
  double dLiquidHeatCapacity() override;
  std::string sPelorixGasHeatCapacity();
  std::string sPelorixLiquidHeatCapacity();
  std::string sGasHeatCapacity() { return sPelorixGasHeatCapacity(); }
  std::string sLiquidHeatcapacity() { return sPelorixLiquidHeatCapacity(); }
  double dGasHeatCapacityv();
  std::string sPelorixGasHeatCapacityv();
  double dLiquidHeatCapacityv() const { return -1; }
  std::string sPelorixLiquidHeatCapacityv() const { return "#N/A"; }
  std::string sPelorixHeatCapacitySI();
  double dGasViscosity() override;
  double dLiquidViscosity() override;
  std::string sPelorixGasViscosity();
  std::string sPelorixLiquidViscosity();
  std::string sGasViscosity() { return sPelorixGasViscosity(); }
  std::string sLiquidViscosity() { return sPelorixLiquidViscosity(); }
  double dGasViscosityk();
  double dLiquidViscosityk();
  std::string sPelorixGasViscosityk();
  std::string sPelorixLiquidViscosityk();
  double dGasThermalCond() override;
  double dLiquidThermalCond() override;
  std::string sPelorixGasThermalCond();
  std::string sPelorixLiquidThermalcond();
  std::string sGasThermalCond() { return sPelorixGasThermalCond(); }
  std::string sLiquidThermalCond() { return sPelorixLiquidThermalcond(); }
  // The engine's vapour pressure in Pa; the method is passed as given (pressure in Pa).
  std::string CalculateVaporPress(double dVaporTempK, std::string& sMethod, double& dVaporPressPa);

  // Densities of positions 5 to 8 in kg/m3 at the actual, the density, the normal (273.15 K,
  // 1.01325 bar (a)) and the standard (293.15 K, 1.01325 bar (a)) conditions; -1 is not available.
  // The lets specify a density; the gets and texts are the stored ones, without calculating.
  double dDensityActual() const override { return dDensityActual_; }
  void dDensityActual(double value) override;
  double dDensityCustom() const override { return dDensityCustom_; }
  void dDensityCustom(double value) override;
  double dDensityNormal() const override { return dDensityNormal_; }
  void dDensityNormal(double value) override;
  double dDensityStandard() const override { return dDensityStandard_; }
  void dDensityStandard(double value) override;
  const std::string& sDensityActual() const { return sDensityActual_; }
  const std::string& sDensityCustom() const { return sDensityCustom_; }
  const std::string& sDensityNormal() const { return sDensityNormal_; }
  const std::string& sDensityStandard() const { return sDensityStandard_; }
  // Each calculated by its method letter (the specified value for "S"), stored and handed back.
  // The custom density also writes its status letter at position 1.
  void GetDensityActual(double& dDensity) override;
  void GetDensityCustom(double& dDensity) override;
  void GetDensityNormal(double& dDensity) override;
  void GetDensityStandard(double& dDensity) override;
  // True while the status letter of position 1 is "S".
  bool bIsDensitySpecified() override;
  // The one density the engine holds as specified (for its methods "S" and "Q"); the letters of
  // this object are left as they are.
  void SetSpecifiedDensity(double dTempK, double dPressPa, const std::string& sPhase, double dValue,
                           bool bIgnoreConditions = false) override;
  void ResetSpecifiedDensity();
  // The engine's density at conditions in the caller's units; -1 when it cannot be had.
  std::string CalcDensity(double dTemp, const std::string& sTempUnit, double dPress,
                          const std::string& sPressUnit, double& dDensityKgm3);
  // Method "Q" or "F" asks the engine at the conditions in K and Pa (a) and gives "F"; any other
  // method keeps the density passed. A density not above 0 becomes -1 with method "N".
  std::string CalculateDensity(double dTempK, double dPressPa, std::string& sMethod, double& dDensityKgm3);
  // The engine's density at the actual conditions; on failure dDensity keeps what it held.
  void GetDensity(double& dDensity);
  // Derives the three other densities from one ("Actual density", "Custom density", "Normal
  // density" or "Standard density"): ideal-gas scaling for a gas instrument, the same density
  // for a liquid one. A position whose conditions are not known derives nothing.
  std::string SetDensities(const std::string& sDensityType, double dBaseDensity);
  // The four densities, then heat capacity, viscosity and thermal conductivity with their texts.
  void CalculateProperties() override;
  // Whether the fluid has what the flow-conversion formula type needs (the densities too for a
  // volume flow in `sFlowUnit`); sMsg says what is missing, followed by the fluid's name.
  bool FluidProperties3FOK(std::int32_t lFormulaType, double dSpecifiedFactor, std::string& sMsg) override;
  // What a check found missing: the engine's own words for why the properties of these codes were
  // refused at their last calculation (each reason once, one a line), which name the conditions
  // the fluid's data hold; only where the engine gave none, what is missing. Both would say one
  // refusal twice, the second time without its reason.
  std::string WithEngineReasons(const std::string& sMissing, const std::vector<PropertyCode>& missing) const;

  // Phases.
  // The engine's phase at the actual conditions; raises.
  std::string sPhase();
  void SetPhase(std::string& sInfo, std::int32_t& rgbColor, bool bIsGas);
  void SetPhase(std::string& sInfo, std::int32_t& rgbColor, bool bIsGas, const std::string& sPhase);
  // Per position 1 to 8 (elements 0 to 7): the phase, its message and its colour against the
  // fluidset's phase; a liquid fluidset leaves the normal and standard densities empty.
  void SetPhasePerProperty(std::vector<std::string>& asPhase, std::vector<std::string>& asPhaseToolTip,
                           std::vector<std::int32_t>& argbPhase);
  std::int32_t rgbDensity() const;
  std::int32_t rgbHeatCapacity() const;
  std::int32_t rgbViscosity() const;
  std::int32_t rgbThermalCond() const;
  std::int32_t rgbDensityActual() const;
  std::int32_t rgbDensityCustom() const;
  std::int32_t rgbDensityNormal() const;
  std::int32_t rgbDensityStandard() const;

 private:
  KVNDebugDLL::Application* DebugObject() const { return Debug().get(); }
  static void MarkIf(bool& bMark, bool bChanged) {
    if (bChanged) bMark = true;
  }
  void ResetConditions();
  void ResetStatus();
  // The unit object's conversion of a value to the base unit (K or bar (a)).
  std::string ConvertToBase(const std::string& sUnit, double& dValue, bool bTemperature);
  // The engine and the engine's fluid; error 91 while there is none.
  FluidEngine& Engine() const;
  EngineFluid& LoadedFluid() const;

  // Loading.
  bool LoadMixture(std::string& sName);
  bool LoadSingleFluid(std::string& sName);
  void CreateMix();

  // Calculation.
  void CalcProperty(PropertyCode code, bool bGas, double& dValue, std::string& sText);
  double CalcValue(PropertyCode code, bool bGas);
  std::string CalcText(PropertyCode code, bool bGas);
  double StoredValue(PropertyCode code);
  // The temperature and pressure of the row (K, bar (a)), converted where they are the fluid's;
  // the conversion's error text.
  std::string ConditionsOf(const PropertyRow& row, double& dTempK, double& dPressBara);
  // As ConvertConditionsToSI; bDensityConverted tells whether both density conditions converted.
  std::string ConvertConditions(bool bDensityConditions, bool& bDensityConverted);
  // The code, value and text members of density position 5 to 8.
  struct DensityMembers {
    PropertyCode code;
    double& dValue;
    std::string& sText;
  };
  DensityMembers DensityAt(int iPosition);
  // The let and the getter of density position 5 to 8.
  void SpecifyDensity(int iPosition, double dValue);
  void GetDensityAt(int iPosition, double& dDensity);
  // The engine's density at K and bar (a) by method "Qbar"; raises.
  double PrivCalculateDensity(double dTempK, double dPressBara);
  // The density of position 5 to 8 derived from the base, stored as specified, its letter "S".
  void DeriveDensityAt(int iPosition, double dBaseDensity, double dBaseTempK, double dBasePressBara,
                       double dTempK, double dPressBara);
  void CalcPhase(int iPosition, double dTempK, double dPressBara, const std::string& sMethod);
  // The value of a position's let: "S" for a value above 0, else -1 with "N" and "#N/A".
  double SetStatusSpecified(int iPosition, double dValue, std::string& sText);
  std::int32_t ColourAt(int iPosition) const;

  std::shared_ptr<Oxal3::Application> oApplication_;
  std::shared_ptr<Unit> oUnit_;
  automation::ObjectRef parent_;
  std::shared_ptr<FluidEngine> engine_;
  std::shared_ptr<EngineFluid> engineFluid_;

  std::string sFluid_;
  bool bIsFluidLoaded_ = false;
  bool bIsMix_ = false;
  std::string sMixInfo_;
  std::string sLoadedMixInfo_;
  std::int32_t lMixType_ = 0;
  std::vector<std::string> asMixFluids_;
  std::vector<double> adMixFraction_;
  std::int32_t lNrOfMixFluids_ = 0;
  double dMixTempK_ = 0;
  double dMixPressPa_ = 0;

  ConditionValue temperature_;
  ConditionValue pressure_;
  ConditionValue densityTemperature_;
  ConditionValue densityPressure_;
  bool bTempChanged_ = true;
  bool bPressChanged_ = true;
  double dTempK_ = 0;
  double dPressBara_ = 0;
  double dDensityTempK_ = 0;
  double dDensityPressBara_ = 0;
  double dDeltaT_ = 0;
  std::string sInfoDeltaT_;
  bool bGasInstrument_ = false;

  std::string sCalcInfo_;
  std::string sInfo_;
  double dDensity_ = 0;
  double dHeatCapacity_ = 0;
  double dViscosity_ = 0;
  double dThermalCond_ = 0;
  double dHeatCapacitySI_ = 0;
  double dDensityActual_ = 0;
  double dDensityCustom_ = 0;
  double dDensityNormal_ = 0;
  double dDensityStandard_ = 0;
  std::string sDensityActual_;
  std::string sDensityCustom_;
  std::string sDensityNormal_;
  std::string sDensityStandard_;
  std::string sHeatCapacity_;
  std::string sViscosity_;
  std::string sThermalCond_;
  PositionPhase phases_[8];
  // Per position, the engine's message when it refused the last calculation; "" otherwise.
  std::string asEngineReason_[8];

  bool bDisplayDensity_ = true;
  bool bSpeficifiedFactorUsed_ = false;
  double dFlow_ = 0;
  std::string sFlowUnit_;
  std::string sFlowConditions_;
  std::string sRemark_;
  std::string sError_;
  std::int32_t lError_ = 0;
};

}  // namespace Oxal3
