#pragma once
// The unit object of a fluid-object component as the calculation layer holds it: conversions
// between a unit named by its text and the base unit of its kind (kg/s, K, bar (a)), in place,
// each returning "" or the error text. Oxal3's unit object and the stand-in's both serve it.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/variant.h"
#include "fluidobject/kvn_events.h"

namespace FluidObject {

class Fluid;

class Unit {
 public:
  virtual ~Unit() = default;

  // A flow between sUnit and kg/s (bToBase: into kg/s), volume flows through the fluid's
  // densities; -1 on failure.
  virtual std::string ConvertFlowUnit(const std::string& sUnit, double& dValue, bool bToBase,
                                      const std::shared_ptr<Fluid>& roFluid) = 0;
  // Temperatures, pressures and flows by the unit record alone; the unit type is not examined.
  virtual std::string ConvertUnit(const std::string& sUnit, double& dValue, bool bToBase,
                                  Oxal3::untUnitType unitType,
                                  automation::Variant* vntFlowNorm = nullptr) = 0;
  // 0 mass flow, 1 normal, 2 standard, 3 custom volume flow.
  virtual std::string GetFlowNorm(const std::string& sUnit, std::int32_t& lFlowNorm) = 0;
  // As ConvertUnit for pressures; a gauge unit takes the atmospheric pressure given (bar (a)).
  virtual std::string ConvertPressUnit(
      const std::string& sUnit, double& dValue, bool bToBase,
      const automation::Variant& dAtmPressBara = automation::Variant(-1.0)) = 0;
};

}  // namespace FluidObject
