#pragma once
// The engine's component for a fluid (KVNFluid2.Component) as a fluid object asks it.

#include <memory>

#include "fluidobject/engine_fluid.h"

namespace Oxal3 {

class KVNFluid2EngineFluid : public EngineFluid {
 public:
  explicit KVNFluid2EngineFluid(std::shared_ptr<KVNFluid2::Component> oComponent);

  std::string sName() const override;
  std::string sLongName() const override;
  std::shared_ptr<KVNFluid2::IntrinsicProperties> oOxal23IntrinsicProperties() override;
  std::int32_t lOxal23LastPelorixError() const override;
  double CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                              std::string& sPhase) override;
  double CalculateHeatCapJkgK(double dTempK, double dPressPa, std::string& sMethod,
                              std::string& sPhase) override;
  double CalculateHeatCapVolumeJkgK(double dTempK, double dPressPa, std::string& sMethod,
                                    std::string& sPhase) override;
  double CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                               std::string& sPhase) override;
  double CalculateViscosityKinematicm2s(double dTempK, double dPressPa, std::string& sMethod,
                                        std::string& sPhase) override;
  double CalculateThermCondWmK(double dTempK, double dPressPa, std::string& sMethod,
                               std::string& sPhase) override;
  double CalculateVaporEnthalpyJkg(double dTempK, double dPressPa, std::string& sMethod) override;
  double CalculateVaporPressPa(double dVaporTempK, std::string& sMethod) override;
  double CalculateVaporTempK(double dVaporPressPa, std::string& sMethod) override;
  double CalculateMolMassKgMol(std::string& sMethod) override;
  std::string CalculatePhase(double dTempK, double dPressPa, std::string& sMethod) override;
  void SetSpecifiedDensityKgm3(double dTempK, double dPressPa, const std::string& sPhase, double dDensityKgm3,
                               bool bIgnoreConditions) override;
  void ResetSpecifiedDensities() override;
  std::shared_ptr<KVNFluid2::Component> oComponent() const override { return oComponent_; }

 private:
  std::shared_ptr<KVNFluid2::Component> oComponent_;
};

}  // namespace Oxal3
