#pragma once
// What a fluid object asks of the engine's component for its fluid (KVNFluid2.Component): the
// properties at a temperature in K and a pressure (in bar when the method carries "bar" behind its
// letter), each with the letter of the method that gave it written back ("N" and -1 for none), the
// phase found written back into the phase text, the names, the molar mass and the last error code
// of the fluid-property library. Failures are raised as automation run-time errors.

#include <cstdint>
#include <memory>
#include <string>

namespace KVNFluid2 {
class Component;
class IntrinsicProperties;
}  // namespace KVNFluid2

namespace Oxal3 {

class EngineFluid {
 public:
  virtual ~EngineFluid() = default;

  virtual std::string sName() const = 0;
  // The first long name of the fluid.
  virtual std::string sLongName() const = 0;
  virtual std::shared_ptr<KVNFluid2::IntrinsicProperties> oOxal23IntrinsicProperties() = 0;
  virtual std::int32_t lOxal23LastPelorixError() const = 0;

  virtual double CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                                      std::string& sPhase) = 0;
  virtual double CalculateHeatCapJkgK(double dTempK, double dPressPa, std::string& sMethod,
                                      std::string& sPhase) = 0;
  virtual double CalculateHeatCapVolumeJkgK(double dTempK, double dPressPa, std::string& sMethod,
                                            std::string& sPhase) = 0;
  virtual double CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                                       std::string& sPhase) = 0;
  virtual double CalculateViscosityKinematicm2s(double dTempK, double dPressPa, std::string& sMethod,
                                                std::string& sPhase) = 0;
  virtual double CalculateThermCondWmK(double dTempK, double dPressPa, std::string& sMethod,
                                       std::string& sPhase) = 0;
  virtual double CalculateVaporEnthalpyJkg(double dTempK, double dPressPa, std::string& sMethod) = 0;
  virtual double CalculateVaporPressPa(double dVaporTempK, std::string& sMethod) = 0;
  virtual double CalculateVaporTempK(double dVaporPressPa, std::string& sMethod) = 0;
  virtual double CalculateMolMassKgMol(std::string& sMethod) = 0;
  virtual std::string CalculatePhase(double dTempK, double dPressPa, std::string& sMethod) = 0;
  // The one density the engine answers with for method "S" (or "Q" before its calculations).
  virtual void SetSpecifiedDensityKgm3(double dTempK, double dPressPa, const std::string& sPhase,
                                       double dDensityKgm3, bool bIgnoreConditions) = 0;
  virtual void ResetSpecifiedDensities() = 0;

  // The engine's own component, for callers that hand the fluid on; nothing for a stand-in.
  virtual std::shared_ptr<KVNFluid2::Component> oComponent() const = 0;
};

}  // namespace Oxal3
