#pragma once
// What the valve model asks of the fluid it calculates for (the members of KVNFluid2.Component it
// calls): its name, its phase at given conditions, and its density and dynamic viscosity by the
// method letter given, which comes back as the letter that gave the value ("N" for none, the
// value then -1). Methods and phases are texts as the fluid component takes and gives them.

#include <string>

namespace KVNControlValve2 {

class ValveFluid {
 public:
  virtual ~ValveFluid() = default;

  virtual std::string sName() const = 0;
  virtual std::string CalculatePhase(double dTempK, double dPressPa, std::string& sMethod) = 0;
  virtual double CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                                      std::string& sPhase) = 0;
  virtual double CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                                       std::string& sPhase) = 0;
};

}  // namespace KVNControlValve2
