// The physics layer's results for one measure point: the fluidset's capacity as the norm fluid's
// flow, and a point's deviation in percent of full scale.

#include <string>

#include "automation/checked_arithmetic.h"
#include "automation/conversions.h"
#include "conversion/calculations.h"
#include "conversion/cls_linearisation.h"
#include "conversion/common_numbers.h"
#include "conversion/mod_main.h"
#include "conversion/required.h"
#include "datamodel/cal_data.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/measure_point.h"
#include "fluidobject/interfaces/fluid.h"
#include "fluidobject/interfaces/restriction.h"
#include "framework/text_procedure.h"

namespace KVNMultiFluidDLL {

std::string Calculations::SetNormalisedMassFlow(const FluidSetRef& oFluidset, const FluidRef& oFluid,
                                                std::string& sWarning) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "SetNormalisedMassFlow");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  bool bUnknown = false;
  framework::Step(
      sText, [&] { bUnknown = sWarning.empty() && Required(oFluidset).dNormMassFlow <= 0; }, onFailure);
  if (!bUnknown || !sText.empty()) return sText;
  // Each step goes on after a failed one, so the fluid always gets its own flow back.
  framework::Step(
      sText, [&] { Required(oRestriction_).oFluid(oFluid); }, onFailure);
  double dSavedFlow = 0;
  framework::Step(
      sText,
      [&] {
        dSavedFlow = Required(oFluid).dFlow();
        oFluid->dFlow(oFluidset->dCapacity);
      },
      onFailure);
  double dNormFlow = 0;
  framework::Step(
      sText, [&] { dNormFlow = Required(oRestriction_).dNormFlow(); }, onFailure);
  framework::Step(
      sText, [&] { Required(oFluid).dFlow(dSavedFlow); }, onFailure);
  if (dNormFlow > 0) {
    oFluidset->dNormMassFlow = dNormFlow;
  } else {
    sWarning = "The normalized massflow cannot be calculated.";
  }
  return sText;
}

std::string Calculations::CalculateFullscaleDeviation(
    const std::shared_ptr<KVNDataClassic::InstrData>& /*oInstrData*/, const FluidSetRef& oFluidset,
    const std::shared_ptr<KVNDataClassic::CalData>& oCalData,
    const std::shared_ptr<KVNDataClassic::MeasurePoint>& oMeasurePoint) {
  const framework::TextProcedure procedure(oDebug_.get(), kModule, "CalculateFullscaleDeviation");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const auto& fluidset = Required(oFluidset);
        const bool bMaximumCapacity = Required(oCalData).lCalibrationMethod == kMaximumCapacityMethod;
        const double dFullScale = bMaximumCapacity ? fluidset.dCapMax : dFullScaleCapacity_;
        const double dSpan = dFullScale - fluidset.dCapacity0;
        const auto& data = Required(Required(oParent_).oData());
        auto& point = Required(oMeasurePoint);
        double dDeviation = 0;
        if (IsEqualFormatted(dSpan, 0)) {
          if (data.bCalibration) {
            sText = std::string("Cannot calculate deviation, as the ") +
                    (bMaximumCapacity ? "maximum capacity" : "capacity") + " is 0 for fluidset " +
                    std::to_string(fluidset.lFluidNr + 1) + ".";
            return;
          }
        } else {
          const double dExpected = fluidset.dCapacity0 + dSpan * point.dOutputPercent;
          dDeviation = kVb.Divide(dExpected - point.dCustFlow, dSpan);
        }
        point.dDeviationFS = dDeviation * 100;
        // The validation report compares two decimals.
        if (data.bRvAvalidation) point.dDeviationFS = ThroughMask(point.dDeviationFS, "0.00");
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

// Adapted sensor and restriction constants come with the loading of the objects; the look-up-table
// conversion's call finds nothing left to do.
std::string Calculations::SetAdaptiveS0R1Constants() { return {}; }

}  // namespace KVNMultiFluidDLL
