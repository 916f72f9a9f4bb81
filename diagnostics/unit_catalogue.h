#pragma once
// What the warning renderer uses of the unit catalogue (KVNUnit4.Application), which lives in a
// library above this one and implements this interface. Failures are raised as automation
// run-time errors, as the catalogue raises them through the diagnostics object.

#include <cstdint>
#include <string>

namespace KVNDebugDLL {

class UnitCatalogue {
 public:
  virtual ~UnitCatalogue() = default;

  // The unit-type code of the unit of that name: 100 to 199 pressures (120 a pressure
  // difference), 200 temperature, 400 viscosity, 500 length, 700 to 799 flows (710 volume flow at
  // normal conditions, 720 at standard conditions, 730 at actual conditions), 900 heat capacity,
  // 1000 density, 1100 thermal conductivity. An unknown name raises user error "Could not find
  // Unit '" name "'.".
  virtual std::int32_t GetUnitTypeCode(const std::string& sUnitName) = 0;

  // The value carried into the base unit of its family through the from-unit (times dMultiply,
  // divided by dDivide, plus dOffset), multiplied by dConvFactorFrom and divided by dConvFactorTo
  // (each only when it is above 0 and not 1), and carried out of the base through the to-unit.
  // Raises user errors 1002 to 1007 for units of different families and divisions by zero.
  virtual double ConvertUnit(double dValueFrom, const std::string& sUnitFrom, const std::string& sUnitTo,
                             double dConvFactorFrom, double dConvFactorTo) = 0;
};

}  // namespace KVNDebugDLL
