#pragma once
// A fluid component of the fluid-property engine as the fluid the sensor calculations take: every
// call goes to the component unchanged, its errors included. The adapter keeps the component alive.

#include <memory>
#include <string>

#include "fluid/engine/component.h"
#include "sensor/sensor2/sensor_fluid.h"

namespace KVNSensor2 {

class FluidComponentAdapter : public SensorFluid {
 public:
  explicit FluidComponentAdapter(std::shared_ptr<KVNFluid2::Component> oFluid);

  std::string sName() const override;
  std::string CalculatePhase(double dTempK, double dPressPa, std::string& sMethod) override;
  double CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                              std::string& sPhase) override;
  double CalculateHeatCapJkgK(double dTempK, double dPressPa, std::string& sMethod,
                              std::string& sPhase) override;
  double CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                               std::string& sPhase) override;
  double CalculateThermCondWmK(double dTempK, double dPressPa, std::string& sMethod,
                               std::string& sPhase) override;

 private:
  std::shared_ptr<KVNFluid2::Component> oFluid_;
};

}  // namespace KVNSensor2
