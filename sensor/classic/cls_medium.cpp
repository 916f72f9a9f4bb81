#include "sensor/classic/cls_medium.h"

#include "automation/runtime_error.h"
#include "sensor/classic/normal_conditions.h"

namespace KVNSensor {

std::string clsMedium::CalcFluidConditions(Fluid* oFluid, double dTemperature, double dPress) {
  std::string sText;
  if (const auto failure = automation::Attempt([&] {
        if (oFluid == nullptr) {
          sFluid_.clear();
          return;
        }
        sFluid_ = oFluid->sFluid();
        sText = CalcMediumProperties(*oFluid, dTemperature, dPress);
      })) {
    return failure->Description();
  }
  return sText;
}

std::string clsMedium::CalcMediumProperties(Fluid& oFluid, double dTemperature, double dPress) {
  std::string sPhase;
  std::string sMethod = "Q";
  std::string sText = oFluid.CalculateViscosity(dTemperature, dPress, sMethod, sPhase, dViscosity_);
  if (!sText.empty()) return sText;
  sMethod = "Q";
  sText = oFluid.CalculateHeatCap(dTemperature, dPress, sMethod, sPhase, dHeatCap_);
  if (!sText.empty()) return sText;
  sMethod = "Q";
  sText = oFluid.CalculateThermCond(dTemperature, dPress, sMethod, sPhase, dThermCond_);
  if (!sText.empty()) return sText;
  sMethod = "Q";
  return oFluid.CalculateDensity(kNormalTemperatureK, kNormalPressurePa, sMethod, sPhase, dDensity_);
}

}  // namespace KVNSensor
