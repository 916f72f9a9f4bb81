#pragma once
// A fluid of the older fluid-object component (Oxal2.Application) as this library uses it: its
// name, whether the calibration is of a gas instrument, the conditions at which its density is
// computed, and that density. Any implementation registered under that name serves; members raise
// their failures (error 438 where a component's fluid lacks density conditions).

#include <string>

namespace KVNMath {

class Oxal2Fluid {
 public:
  virtual ~Oxal2Fluid() = default;

  // Loads the fluid of that name.
  virtual void sFluid(const std::string& sName) = 0;
  virtual bool bGasInstrument() const = 0;
  virtual void bGasInstrument(bool bValue) = 0;
  virtual double dDensityTemp() const = 0;
  virtual void dDensityTemp(double dValue) = 0;
  virtual std::string sDensityTempUnit() const = 0;
  virtual void sDensityTempUnit(const std::string& sValue) = 0;
  virtual double dDensityPress() const = 0;
  virtual void dDensityPress(double dValue) = 0;
  virtual std::string sDensityPressUnit() const = 0;
  virtual void sDensityPressUnit(const std::string& sValue) = 0;
  // The density in kg/m3 at the current density conditions, computed when read; negative when it
  // is not available.
  virtual double dGasDensity() = 0;
  virtual double dLiquidDensity() = 0;
  // True when a user gave the density rather than the fluid computing it.
  virtual bool bIsDensitySpecified() = 0;
};

}  // namespace KVNMath
