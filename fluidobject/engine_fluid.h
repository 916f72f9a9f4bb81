#pragma once
// What a fluid object asks of the engine's component for its fluid (KVNFluid2.Component): besides
// what the component offers any caller (name, phase, density, heat capacity, viscosity, thermal
// conductivity), the other properties at a temperature in K and a pressure (in bar when the method
// carries "bar" behind its letter), each with the letter of the method that gave it written back
// ("N" and -1 for none), the phase found written back into the phase text, the long name, the molar
// mass and the last error code of the fluid-property library. Failures are raised as automation
// run-time errors.

#include <cstdint>
#include <memory>
#include <string>

#include "fluid/engine/thermal_fluid.h"

namespace KVNFluid2 {
class Component;
class IntrinsicProperties;
}  // namespace KVNFluid2

namespace Oxal3 {

class EngineFluid : public KVNFluid2::ThermalFluid {
 public:
  // The first long name of the fluid.
  virtual std::string sLongName() const = 0;
  virtual std::shared_ptr<KVNFluid2::IntrinsicProperties> oOxal23IntrinsicProperties() = 0;
  virtual std::int32_t lOxal23LastPelorixError() const = 0;

  virtual double CalculateHeatCapVolumeJkgK(double dTempK, double dPressPa, std::string& sMethod,
                                            std::string& sPhase) = 0;
  virtual double CalculateViscosityKinematicm2s(double dTempK, double dPressPa, std::string& sMethod,
                                                std::string& sPhase) = 0;
  virtual double CalculateVaporEnthalpyJkg(double dTempK, double dPressPa, std::string& sMethod) = 0;
  virtual double CalculateVaporPressPa(double dVaporTempK, std::string& sMethod) = 0;
  virtual double CalculateVaporTempK(double dVaporPressPa, std::string& sMethod) = 0;
  virtual double CalculateMolMassKgMol(std::string& sMethod) = 0;
  // The one density the engine answers with for method "S" (or "Q" before its calculations).
  virtual void SetSpecifiedDensityKgm3(double dTempK, double dPressPa, const std::string& sPhase,
                                       double dDensityKgm3, bool bIgnoreConditions) = 0;
  virtual void ResetSpecifiedDensities() = 0;

  // The engine's own component, for callers that hand the fluid on; nothing for a stand-in.
  virtual std::shared_ptr<KVNFluid2::Component> oComponent() const = 0;
};

}  // namespace Oxal3
