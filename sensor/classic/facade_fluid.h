#pragma once
// A fluid of the record-style fluid facade (KVNFluid.Component) as the classic sensor library asks
// it; its name is the value of its "sFluid" item.

#include <memory>
#include <string>

#include "fluid/facade/component.h"
#include "sensor/classic/fluid.h"

namespace KVNSensor {

class FacadeFluid : public Fluid {
 public:
  explicit FacadeFluid(std::shared_ptr<KVNFluid::Component> oFluid) : oFluid_(std::move(oFluid)) {}

  // Raises error 91 when the fluid has no "sFluid" item.
  std::string sFluid() const override;
  std::string CalculateDensity(double dTempK, double dPressPa, std::string& sMethod, std::string& sPhase,
                               double& dDensityKgm3) override;
  std::string CalculateViscosity(double dTempK, double dPressPa, std::string& sMethod, std::string& sPhase,
                                 double& dViscosityPas) override;
  std::string CalculateHeatCap(double dTempK, double dPressPa, std::string& sMethod, std::string& sPhase,
                               double& dHeatCapJkgK) override;
  std::string CalculateThermCond(double dTempK, double dPressPa, std::string& sMethod, std::string& sPhase,
                                 double& dThermCondWmK) override;

 private:
  // Raises error 91 for a missing fluid.
  KVNFluid::Component& Facade() const;

  std::shared_ptr<KVNFluid::Component> oFluid_;
};

}  // namespace KVNSensor
