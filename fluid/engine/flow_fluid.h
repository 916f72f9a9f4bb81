#pragma once
// What a component offers for a flow of the fluid through a restriction: its name, its phase at
// given conditions, and its density and dynamic viscosity at a temperature in K and an absolute
// pressure in Pa. The method letter goes in as the source to try ("Q" tries them all) and comes
// back as the source used, "N" with the value -1 when none gave one; the phase text goes in as the
// phase expected (empty for any) and comes back as the phase of the value. Failures are raised.
// Libraries above the engine take a fluid through this interface so that their tests can hand in
// a small stand-in instead of a component over the fluid-property library.

#include <string>

namespace KVNFluid2 {

class FlowFluid {
 public:
  virtual ~FlowFluid() = default;

  virtual std::string sName() const = 0;
  // The phase text at the conditions ("#N/A" when unknown); the method letter comes back as used.
  virtual std::string CalculatePhase(double dTempK, double dPressPa, std::string& sMethod) = 0;
  virtual double CalculateDensityKgm3(double dTempK, double dPressPa, std::string& sMethod,
                                      std::string& sPhase) = 0;
  virtual double CalculateViscosityPas(double dTempK, double dPressPa, std::string& sMethod,
                                       std::string& sPhase) = 0;
};

}  // namespace KVNFluid2
