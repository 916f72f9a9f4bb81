#pragma once
// What the classic sensor library asks of a fluid: its name and four properties at a temperature
// (K) and pressure (Pa absolute), each with the method letter and phase passed both ways and the
// error text returned (empty on success). A property the fluid cannot give comes back as -1 with
// the letter "N". FacadeFluid answers it for the record-style fluid facade.

#include <string>

namespace KVNSensor {

class Fluid {
 public:
  virtual ~Fluid() = default;

  // The fluid's "sFluid" item.
  virtual std::string sFluid() const = 0;
  virtual std::string CalculateDensity(double dTempK, double dPressPa, std::string& sMethod,
                                       std::string& sPhase, double& dDensityKgm3) = 0;
  virtual std::string CalculateViscosity(double dTempK, double dPressPa, std::string& sMethod,
                                         std::string& sPhase, double& dViscosityPas) = 0;
  virtual std::string CalculateHeatCap(double dTempK, double dPressPa, std::string& sMethod,
                                       std::string& sPhase, double& dHeatCapJkgK) = 0;
  virtual std::string CalculateThermCond(double dTempK, double dPressPa, std::string& sMethod,
                                         std::string& sPhase, double& dThermCondWmK) = 0;
};

}  // namespace KVNSensor
