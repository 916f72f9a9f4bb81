#pragma once
// clsLinearisationLut, the look-up-table method (key "2" of the orchestrator's method objects): it
// builds the destination fluidset's table and measure points from the source's table, or from the
// measure points of a calibration in progress, through the orchestrator's working set. Every point
// keeps its measure value x; only the reference output is converted to the destination fluid.
// Members return "" or the error text.

#include <cstdint>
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
  // The calculated table: each source point's output converted as by ConvertLUT, its x the signal
  // the restriction gives for the converted flow, scaled by the converter's gain; no cut-off, so a
  // signal that does not rise ends the table with the data model's refusal.
  std::string ConvertCalculatedLUT(std::string& sWarning, std::string& sIgnorableWarning);
  // A KORVEX instrument, calibrated on air, nitrogen or oxygen: to another gas of that group by
  // ConvertLUT under formula type 12 with the ratio of the normal densities, to any other fluid by
  // the KORVEX conversion model.
  std::string ConvertKorvex_LUT(std::string& sWarning, std::string& sIgnorableWarning);

 private:
  static constexpr const char* kModule = "clsLinearisationLut";

  // One point as it passes from the source curve into the destination.
  struct LutPoint {
    double x = 0;
    double dReferenceFlow = 0;
    double dFlow = 0;
    double dCustFlow = 0;
    double dMassFactor = 0;
    double y = 0;
  };

  // The steps the converters share. The destination emptied for the new curve (its measure points
  // only outside a validation run), the two fluids set into the flow conversion and, on a flow
  // instrument, their properties checked; a refusal is left in sText.
  void PrepareDestination(bool bRvAvalidation, std::string& sText) const;
  // Source point lIndex with its output converted to the destination fluid.
  std::string ConvertSourcePoint(std::int32_t lIndex, LutPoint& point) const;
  // The point's flow into the destination table: a pressure into the table's unit, y the flow or,
  // for a normalised table, its share of the capacity range; a refusal is left in sText.
  void AddTablePoint(LutPoint& point, double dCapacity0, double dCapacity, std::string& sText) const;
  // The point as a measure point: appended, or point lIndex in a validation run; in a calibration
  // run with the conditions of source measure point lIndex.
  void WriteMeasurePoint(const LutPoint& point, std::int32_t lIndex, bool bRvAvalidation,
                         bool bCalibration) const;
  // The point's log lines, or sText as an error line.
  void LogPoint(const LutPoint& point, const std::string& sSourceUnit, const std::string& sText) const;
  // The fluidsets' own data back into the fluid objects; its warning goes into sWarning when that
  // is still empty.
  std::string ReloadModels(std::string& sWarning) const;
  // The two ways of ConvertKorvex_LUT, inside its frame.
  std::string ConvertBySpecifiedFactor(const framework::TextProcedure& procedure, std::string& sWarning,
                                       std::string& sIgnorableWarning);
  std::string ConvertByKorvexModel(const framework::TextProcedure& procedure);
};

}  // namespace KVNMultiFluidDLL
