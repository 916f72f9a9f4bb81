/*
 * Passes unit conversions to the Oxal3 unit object, unwrapping fluids and casting unit type
 * numbers on the way.
 */
#include "fluidobject/oxal2/unit.h"

#include "automation/runtime_error.h"
#include "fluidobject/oxal2/fluid.h"
#include "fluidobject/oxal2/inner_of.h"

namespace Oxal2 {

// Differs from the overload below only in the interface through which the fluid arrives; a null
// fluid is passed on as null.
std::string Unit::ConvertFlowUnit(const std::string& sUnit, double& dValue, bool bToBase,
                                  const std::shared_ptr<KVNMath::Oxal2Fluid>& oFluid) {
  return oUnit_->ConvertFlowUnit(sUnit, dValue, bToBase, InnerOf<Fluid>(oFluid.get()));
}

std::string Unit::ConvertFlowUnit(const std::string& sUnit, double& dValue, bool bToBase,
                                  const std::shared_ptr<FluidObject::Fluid>& roFluid) {
  return oUnit_->ConvertFlowUnit(sUnit, dValue, bToBase, InnerOf<Fluid>(roFluid.get()));
}

std::string Unit::ConvertUnit(const std::string& sUnit, double& dValue, bool bToBase,
                              std::int16_t nUnitType) {
  return oUnit_->ConvertUnit(sUnit, dValue, bToBase, static_cast<Oxal3::untUnitType>(nUnitType));
}

std::string Unit::ConvertUnit2Unit(const std::string& sFromUnit, const std::string& sToUnit,
                                   std::int16_t nUnitType, bool /*bFlag*/, double& dValue) {
  // 20 °C to another temperature unit goes through 293.15 K. The value is converted in place, so
  // after an error dValue may no longer hold the input.
  std::string sError = ConvertUnit(sFromUnit, dValue, true, nUnitType);
  if (sError.empty()) sError = ConvertUnit(sToUnit, dValue, false, nUnitType);
  return sError;
}

}  // namespace Oxal2
