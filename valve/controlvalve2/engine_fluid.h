#pragma once
// A fluid of the fluid-property engine (KVNFluid2.Component) as the valve model asks it: every call
// goes through to the engine's member of the same name, which keeps its own error handling.

#include <memory>
#include <string>

#include "fluid/engine/component.h"
#include "valve/controlvalve2/valve_fluid.h"

namespace KVNControlValve2 {

class EngineFluid : public ValveFluid {
 public:
  explicit EngineFluid(std::shared_ptr<KVNFluid2::Component> oFluid);

  std::string sName() const override;
  std::string CalculatePhase(double dTempK, double dPressPa, std::string& sMethod) override;
  double CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                              std::string& sPhase) override;
  double CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                               std::string& sPhase) override;

 private:
  KVNFluid2::Component& Fluid() const;

  std::shared_ptr<KVNFluid2::Component> oFluid_;
};

}  // namespace KVNControlValve2
