#pragma once
// What the sensor calculations ask of a fluid (a KVNFluid2.Component, through FluidComponentAdapter):
// its name, its phase, and its density, heat capacity, dynamic viscosity and thermal conductivity
// at a temperature in K and an absolute pressure in Pa. The method letter goes in as the source to
// try ("Q" tries them all) and comes back as the source used, "N" with the value -1 when none gave
// one; the phase text goes in as the phase expected (empty for any) and comes back as the phase of
// the value. Failures are raised.

#include <string>

namespace KVNSensor2 {

class SensorFluid {
 public:
  virtual ~SensorFluid() = default;

  virtual std::string sName() const = 0;
  // The phase text at the conditions ("#N/A" when unknown); the method letter comes back as used.
  virtual std::string CalculatePhase(double dTempK, double dPressPa, std::string& sMethod) = 0;
  virtual double CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                                      std::string& sPhase) = 0;
  virtual double CalculateHeatCapJkgK(double dTempK, double dPressPa, std::string& sMethod,
                                      std::string& sPhase) = 0;
  virtual double CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                                       std::string& sPhase) = 0;
  virtual double CalculateThermCondWmK(double dTempK, double dPressPa, std::string& sMethod,
                                       std::string& sPhase) = 0;
};

}  // namespace KVNSensor2
