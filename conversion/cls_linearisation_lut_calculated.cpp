// ConvertCalculatedLUT: the calculated table. Each source point's reference output is converted to
// the destination fluid as ConvertLUT converts it, but its measure value is what the instrument
// would read for the converted flow: the restriction's sensor signal at the converter's gain.
#include <cstdint>

#include "conversion/adc_gain.h"
#include "conversion/cls_linearisation.h"
#include "conversion/cls_linearisation_lut.h"
#include "conversion/common_numbers.h"
#include "conversion/required.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "fluidobject/interfaces/restriction.h"
#include "fluidobject/interfaces/sensor.h"

namespace KVNMultiFluidDLL {

std::string clsLinearisationLut::ConvertCalculatedLUT(std::string& sWarning,
                                                      std::string& /*sIgnorableWarning*/) {
  const auto procedure = Procedure("ConvertCalculatedLUT");
  const auto onFailure = [&](const automation::RuntimeError& failure) { return procedure.Error(failure); };
  std::string sText;
  const auto guarded = [&](auto&& statement) { framework::GuardedStep(sText, statement, onFailure); };
  const auto parent = [&]() -> clsLinearisation& { return Required(oParent()); };

  guarded([&] { sText = Required(parent().oCalculations()).SetOxalObjects(sWarning); });
  if (sWarning.empty()) {
    guarded([&] {
      auto& destination = Required(parent().oFluidsetDestination());
      if (destination.lCalibrationMethod != kCalculatedTableMethod) return;
      destination.sLUTUnit =
          parent().bIsPressure() ? Required(parent().oFluidsetSource()).sLUTUnit : std::string("kg/s");
    });
  }
  bool bRvAvalidation = false;
  framework::Step(
      sText, [&] { bRvAvalidation = Required(parent().oData()).bRvAvalidation; }, onFailure);
  guarded([&] { PrepareDestination(bRvAvalidation, sText); });
  double dGain = 1;
  std::int32_t lCount = 0;
  framework::Step(
      sText,
      [&] {
        dGain = AdcGain(Required(Required(parent().oData()).oInstrData()).lADCControlReg);
        lCount = Required(parent().oFluidsetSource()).lLUTElementCount();
      },
      onFailure);

  for (std::int32_t i = 0; i < lCount; ++i) {
    LutPoint point;
    guarded([&] { sText = ConvertSourcePoint(i, point); });
    guarded([&] {
      Required(parent().oSensor()).oFluid(parent().oFluidTo());
      Required(parent().oRestriction()).oFluid(parent().oFluidTo());
    });
    double dSignalV = 0;
    guarded([&] {
      double dFlowKgs = point.dFlow;
      sText = Required(parent().oRestriction()).GetSignalV(dFlowKgs, dSignalV);
    });
    guarded([&] { point.x = MeasureOfSignal(dSignalV, dGain); });
    // No cut-off: a point whose signal does not rise is refused by the table.
    guarded([&] { AddTablePoint(point, 0, 0, sText); });
    guarded([&] { WriteMeasurePoint(point, i, bRvAvalidation, false); });
    framework::Step(
        sText, [&] { LogPoint(point, "", sText); }, onFailure);
  }
  guarded([&] { sText = ReloadModels(sWarning); });
  return sText;
}

}  // namespace KVNMultiFluidDLL
