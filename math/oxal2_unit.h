#pragma once
// The unit object of the older fluid-object component (Oxal2.Application) as this library uses
// it. Each conversion changes the value in place and returns "" or the error text. Base units:
// kg/s for flows, K for temperatures, the component's own base for pressures.

#include <cstdint>
#include <memory>
#include <string>

#include "math/oxal2_fluid.h"

namespace KVNMath {

// Unit types this library passes to ConvertUnit.
inline constexpr std::int16_t kUnitTypePressure = 0;
inline constexpr std::int16_t kUnitTypeTemperature = 1;

class Oxal2Unit {
 public:
  virtual ~Oxal2Unit() = default;

  // A flow between sUnit and kg/s (bToBase: from sUnit), volume flows with the fluid's densities
  // at its density conditions.
  virtual std::string ConvertFlowUnit(const std::string& sUnit, double& dValue, bool bToBase,
                                      const std::shared_ptr<Oxal2Fluid>& oFluid) = 0;
  // Between sUnit and the base unit of its unit type.
  virtual std::string ConvertUnit(const std::string& sUnit, double& dValue, bool bToBase,
                                  std::int16_t nUnitType) = 0;
  // From one unit to another of the same kind; this library passes 0 and False for the two flags.
  virtual std::string ConvertUnit2Unit(const std::string& sFromUnit, const std::string& sToUnit,
                                       std::int16_t nFlag, bool bFlag, double& dValue) = 0;
};

}  // namespace KVNMath
