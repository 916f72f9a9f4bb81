#pragma once
// clsLinearisationLut, the look-up-table method (key "2" of the orchestrator's method objects): it
// builds the destination fluidset's table and measure points from the source's table, or from the
// measure points of a calibration in progress, through the orchestrator's working set. Every point
// keeps its measure value x; only the reference output is converted to the destination fluid.
// Members return "" or the error text.

#include <memory>
#include <string>

#include "conversion/cls_calculations.h"
#include "conversion/registered_method.h"

namespace KVNDataClassic {
class FluidSet;
}

namespace KVNMultiFluidDLL {

class clsLinearisationLut : public RegisteredMethod {
 public:
  clsLinearisationLut() : RegisteredMethod(kModule, "clsLinLut") {}

  // Empties both warnings; a KORVEX destination (formula type 17) is converted by its own member,
  // a calculated table (997) outside a calibration by the sensor model, anything else point by
  // point. The destination's dTempPotM becomes the source's whatever the result.
  std::string PerformLinearisation(std::string& sWarning, std::string& sIgnorableWarning) override;
  // The measure value x at which the instrument's own table of oFluidset (or of the calibration in
  // progress, its points taken at their own conditions) gives the mass flow dFlowKgs. dMeasure
  // keeps its value when the text is not empty, also when no table can be computed from the points.
  std::string LookupMeasure(const std::shared_ptr<KVNDataClassic::FluidSet>& oFluidset,
                            const clsCalculations::FluidRef& oFluid, double dFlowKgs, double& dMeasure);
  // The source curve converted point by point; where the converted flows stop rising the table
  // ends, at the last good point or with a point at the destination's maximum flow.
  std::string ConvertLUT(std::string& sWarning, std::string& sIgnorableWarning);
  // The table from the sensor model, and the KORVEX table: not built yet, they answer error 438.
  std::string ConvertCalculatedLUT(std::string& sWarning, std::string& sIgnorableWarning);
  std::string ConvertKorvex_LUT(std::string& sWarning, std::string& sIgnorableWarning);

 private:
  static constexpr const char* kModule = "clsLinearisationLut";
};

}  // namespace KVNMultiFluidDLL
