#pragma once
// clsLinearisationFreq, the Coriolis frequency method (key "3" of the orchestrator's method
// objects). A Coriolis instrument keeps its calibration curve: the destination gets the fixed
// two-point table (0, 0), (1.3, 1.3) in kg/s and measure points converted to the destination fluid,
// and the fluid dependence goes into the instrument's Coriolis table: the span adjustment of the
// destination's phase and the source fluid's density at the calibration conditions. Members
// return "" or the error text.

#include <cstdint>
#include <string>

#include "conversion/registered_method.h"

namespace KVNMultiFluidDLL {

class clsLinearisationFreq : public RegisteredMethod {
 public:
  clsLinearisationFreq() : RegisteredMethod(kModule, "clsLinFreq") {}

  // Empties both warnings, then converts the measure points and, while nothing failed and nothing
  // was warned, computes the Coriolis table.
  std::string PerformLinearisation(std::string& sWarning, std::string& sIgnorableWarning) override;
  std::string ConvertMeasurePoints(std::string& sWarning, std::string& sIgnorableWarning);
  std::string CalculateCoriTable(std::string& sWarning, std::string& sIgnorableWarning);

 private:
  static constexpr const char* kModule = "clsLinearisationFreq";
};

}  // namespace KVNMultiFluidDLL
