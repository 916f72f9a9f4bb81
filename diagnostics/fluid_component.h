#pragma once
// What the warning renderer uses of a fluid (KVNFluid2.Component), which lives in a library above
// this one and implements this interface: its name and its density for a volume-flow unit type.
// Failures are raised as automation run-time errors.

#include <cstdint>
#include <string>

namespace KVNDebugDLL {

class FluidComponent {
 public:
  virtual ~FluidComponent() = default;

  virtual std::string sName() const = 0;

  // The fluid's density in kg/m3 for a volume-flow unit type: 710 at 273.15 K and 101325 Pa with
  // the method letter at position 7 of sCalcInfo, 720 at 293.15 K and 101325 Pa with position 8,
  // 730 at dTempK and dPressPa with position 6 ("N" where sCalcInfo is shorter); the letter used
  // is written back into its position. Any other type gives 0.
  virtual double GetUnitTypeConvValue(std::int32_t lUnitTypeCode, double dTempK, double dPressPa,
                                      std::string& sCalcInfo, const std::string& sPhase) = 0;
};

}  // namespace KVNDebugDLL
