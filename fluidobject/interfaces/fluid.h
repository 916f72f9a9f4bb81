#pragma once
// A fluid of a fluid-object component as the calculation layer and the conversion service hold it:
// its name and mixture, its actual and density conditions in the caller's units, the values a
// user specified with their method and status letters, and the properties computed from them.
// Oxal3's fluid and the older component's stand-in both serve it; members keep Oxal3's names.

#include <cstdint>
#include <string>

namespace FluidObject {

class Fluid {
 public:
  virtual ~Fluid() = default;

  // Name, mixture and the phase the fluid is handled in.
  virtual const std::string& sFluid() const = 0;
  // Loads the fluid of that name (a custom fluid for a name the engine does not know); raises.
  virtual void sFluid(const std::string& sName) = 0;
  virtual std::string sName() const = 0;
  virtual bool bIsMix() const = 0;
  virtual const std::string& sMixInfo() const = 0;
  virtual std::string SetMixData(const std::string& sMix) = 0;
  virtual bool bGasInstrument() const = 0;
  virtual void bGasInstrument(bool bValue) = 0;

  // The flow and the heater offset the fluid is used with.
  virtual double dFlow() const = 0;
  virtual void dFlow(double dValue) = 0;
  virtual const std::string& sFlowUnit() const = 0;
  virtual void sFlowUnit(std::string sValue) = 0;
  virtual double dDeltaT() const = 0;
  virtual void dDeltaT(double dValue) = 0;
  virtual const std::string& sInfoDeltaT() const = 0;
  virtual void sInfoDeltaT(std::string sValue) = 0;
  virtual bool bDisplayDensity() const = 0;
  virtual void bDisplayDensity(bool bValue) = 0;
  virtual bool bSpeficifiedFactorUsed() const = 0;
  virtual void bSpeficifiedFactorUsed(bool bValue) = 0;

  // Actual conditions and the conditions of the custom density.
  virtual double dTemp() const = 0;
  virtual void dTemp(double dValue) = 0;
  virtual const std::string& sTempUnit() const = 0;
  virtual void sTempUnit(std::string sValue) = 0;
  virtual double dPress() const = 0;
  virtual void dPress(double dValue) = 0;
  virtual const std::string& sPressUnit() const = 0;
  virtual void sPressUnit(std::string sValue) = 0;
  virtual double dDensityTemp() const = 0;
  virtual void dDensityTemp(double dValue) = 0;
  virtual std::string sDensityTempUnit() const = 0;
  virtual void sDensityTempUnit(const std::string& sValue) = 0;
  virtual double dDensityPress() const = 0;
  virtual void dDensityPress(double dValue) = 0;
  virtual std::string sDensityPressUnit() const = 0;
  virtual void sDensityPressUnit(const std::string& sValue) = 0;

  // Method letters (`sCalcInfo`) and status letters (`Info`), one per property position.
  virtual const std::string& sCalcInfo() const = 0;
  virtual void SetCalcInfo(const std::string& sCalcInfo) = 0;
  virtual const std::string& Info() const = 0;
  virtual void Info(const std::string& sValue) = 0;

  // Specified values: a value above 0 is kept with the letter "S", any other becomes -1 ("N").
  virtual void dDensity(double dValue) = 0;
  virtual void dHeatCapacity(double dValue) = 0;
  virtual double dViscosity() const = 0;
  virtual void dViscosity(double dValue) = 0;
  virtual double dThermalCond() const = 0;
  virtual void dThermalCond(double dValue) = 0;
  // J/(kg K): the heat capacity by its method letter; the let specifies it.
  virtual double dHeatCapacitySI() = 0;
  virtual void dHeatCapacitySI(double dValue) = 0;

  // Properties computed on each get in the named phase; -1 where not available. Heat capacities
  // in kcal/(kg K) for a gas and kJ/(kg K) for a liquid, viscosities in Pa s, conductivities in
  // W/(m K), densities in kg/m3 at the density conditions.
  virtual double dGasHeatCapacity() = 0;
  virtual double dLiquidHeatCapacity() = 0;
  virtual double dGasViscosity() = 0;
  virtual double dLiquidViscosity() = 0;
  virtual double dGasThermalCond() = 0;
  virtual double dLiquidThermalCond() = 0;
  virtual double dGasDensity() = 0;
  virtual double dLiquidDensity() = 0;

  // The densities at the actual, custom, normal and standard conditions (kg/m3): the stored
  // ones, their lets (specifying them) and the getters that calculate them by their letters.
  virtual double dDensityActual() const = 0;
  virtual void dDensityActual(double dValue) = 0;
  virtual double dDensityCustom() const = 0;
  virtual void dDensityCustom(double dValue) = 0;
  virtual double dDensityNormal() const = 0;
  virtual void dDensityNormal(double dValue) = 0;
  virtual double dDensityStandard() const = 0;
  virtual void dDensityStandard(double dValue) = 0;
  virtual void GetDensityActual(double& dDensity) = 0;
  virtual void GetDensityCustom(double& dDensity) = 0;
  virtual void GetDensityNormal(double& dDensity) = 0;
  virtual void GetDensityStandard(double& dDensity) = 0;
  // True while the density is a user's value rather than a computed one.
  virtual bool bIsDensitySpecified() = 0;
  // The one density the fluid-property engine holds as specified, at K and Pa (a).
  virtual void SetSpecifiedDensity(double dTempK, double dPressPa, const std::string& sPhase, double dValue,
                                   bool bIgnoreConditions = false) = 0;
  // The four densities, then heat capacity, viscosity and thermal conductivity; raises.
  virtual void CalculateProperties() = 0;
  // Whether the fluid has what the formula type needs; sMsg says what is missing.
  virtual bool FluidProperties3FOK(std::int32_t lFormulaType, double dSpecifiedFactor, std::string& sMsg) = 0;

  // Version texts of the fluid-property library and of its fluid database.
  virtual std::string sPelorixVersion() const = 0;
  virtual std::string sPelorixDatabaseVersion() const = 0;
};

}  // namespace FluidObject
