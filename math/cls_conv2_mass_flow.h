#pragma once
// The reference flow of one reference measurement as a mass flow (or, for a gas, a normal volume
// flow): a measured volume flow is converted with the calibration fluid's density at the
// temperature and absolute pressure of the measurement; a measured mass flow is returned as it is.
// The factory makes one object per call, links it to the fluid-object component's objects and
// calls Calculate once. Nothing is written into the record.

#include <cstdint>
#include <memory>
#include <string>

#include "math/linked_calculation.h"
#include "math/record_members.h"

namespace KVNMath {

class clsConv2MassFlow : public LinkedCalculation {
 public:
  clsConv2MassFlow() : LinkedCalculation("Conv2MF") {}

  // sDestUnit receives the unit of the result: "ln/min" for a gas fluid and "g/h" for a liquid
  // (instrument types 10, 11, 14, 24), the record's sMassFlowUnit for a measured mass flow.
  // The fluid's four density conditions are the same after the call as before it, also when the
  // conversion fails. Failures are raised under "clsConv2MassFlow.Calculate": user error 1902 for
  // another instrument type, 1903 for a failed conversion.
  double Calculate(const RecordMembers& oRefMeasure, const std::shared_ptr<Oxal2Fluid>& oFluid,
                   std::string& sDestUnit);

 private:
  double FromVolumeFlow(const RecordMembers& oRefMeasure, const std::shared_ptr<Oxal2Fluid>& oFluid,
                        std::string& sDestUnit) const;
  double ConvertValue(double dValue, const std::string& sFromUnit, const std::string& sToUnit,
                      std::int16_t nUnitType, const std::shared_ptr<Oxal2Fluid>& oFluid) const;
};

}  // namespace KVNMath
