#pragma once
// The normal volume flow (at 273.15 K and 1013.25 hPa, in "ln/min") of a reference measurement
// whose volume flow the factory has just computed and written into the record. The factory makes
// one object per call, links it to the fluid-object component's objects and calls Calculate once.
// Nothing is written into the record.

#include <cstdint>
#include <string>

#include "math/linked_calculation.h"
#include "math/record_members.h"

namespace KVNMath {

class clsConv2NormalFlow : public LinkedCalculation {
 public:
  clsConv2NormalFlow() : LinkedCalculation("Conv2NormalFlow") {}

  // A volume flow in "l/min" scaled from the measurement's absolute pressure and temperature; one
  // in "ln/min" as it is. sDestUnit receives "ln/min" and keeps what it held on a failure.
  // Failures are raised under "Conv2NormalFlow.Calculate": user error 1902 for an instrument type
  // other than 10, 11 and 14 or another volume-flow unit, 1903 for a failed unit conversion, and
  // division by zero at 0 K.
  double Calculate(const RecordMembers& oRefMeasure, std::string& sDestUnit);

 private:
  double ConvertValue(double dValue, const std::string& sFromUnit, const std::string& sToUnit,
                      std::int16_t nUnitType) const;
  static double CalcNormalFlow(double dVolumeFlow, double dPressureHPa, double dTemperatureK);
};

}  // namespace KVNMath
