#include "fluidobject/fluid_steps.h"

namespace Oxal3 {

Fluid& HeldFluid(const std::shared_ptr<Fluid>& oFluid) {
  if (!oFluid) throw automation::RuntimeError(automation::error::kObjectNotSet, "Fluid", "No fluid is set.");
  return *oFluid;
}

std::string SetNormFluidSteps(const framework::TextProcedure& procedure,
                              const std::shared_ptr<Fluid>& oNormFluid,
                              const std::shared_ptr<Fluid>& oFluid) {
  FluidSteps set(procedure, oNormFluid);
  set([](Fluid& norm) { norm.dTemp(20); });
  set([](Fluid& norm) { norm.sTempUnit("°C"); });
  set([](Fluid& norm) { norm.dPress(1.01325); });
  set([](Fluid& norm) { norm.sPressUnit("bar (a)"); });
  set([&](Fluid& norm) { norm.dDeltaT(HeldFluid(oFluid).dDeltaT()); });
  set([&](Fluid& norm) { norm.sInfoDeltaT(HeldFluid(oFluid).sInfoDeltaT()); });
  set([&](Fluid& norm) { norm.bGasInstrument(HeldFluid(oFluid).bGasInstrument()); });
  set([](Fluid& norm) { norm.dDensityTemp(0); });
  set([](Fluid& norm) { norm.sDensityTempUnit("°C"); });
  set([](Fluid& norm) { norm.dDensityPress(1.01325); });
  set([](Fluid& norm) { norm.sDensityPressUnit("bar (a)"); });
  set([](Fluid& norm) { norm.sFlowUnit("kg/s"); });
  set([&](Fluid& norm) { norm.sFluid(HeldFluid(oFluid).bGasInstrument() ? "AiR" : "H2O"); });
  return set.sText();
}

}  // namespace Oxal3
