// The destination's controller settings and the two thin steps behind the service's pre-pressure
// and temperature-compensation members.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "conversion/cls_linearisation.h"
#include "conversion/required.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"

namespace KVNMultiFluidDLL {

namespace {

// The control valves whose gain the valve model computes.
constexpr std::array<std::int32_t, 10> kValvesWithComputedGain = {6, 7, 8, 9, 11, 12, 17, 18, 20, 21};
// Set in lInstrProp when the instrument keeps its own controller settings.
constexpr std::int32_t kOwnControllerSettings = 4;
// The destination's calibration method without a controller.
constexpr std::int32_t kNoControllerMethod = 998;

bool HasComputedGain(std::int32_t lValveCode) {
  return std::ranges::find(kValvesWithComputedGain, lValveCode) != kValvesWithComputedGain.end();
}

bool IsFixedControllerRange(std::int32_t lRangeMethod) { return lRangeMethod == 1 || lRangeMethod == 2; }

}  // namespace

// No handler of its own: a run-time error reaches the caller's.
std::string clsLinearisation::CalcControllerSettings(std::string& /*sWarning*/) {
  auto& destination = Required(oFluidsetDestination_);
  if (destination.lCalibrationMethod == kNoControllerMethod || bIsPressure_) return {};
  const auto& instrument = Required(Required(oData_).oInstrData());
  const bool bOwnSettings = (instrument.lInstrProp & kOwnControllerSettings) != 0;
  std::string sText;
  if (!IsFixedControllerRange(destination.lRangeMethod) && !bOwnSettings && instrument.lValveCode > 0) {
    if (!IsLastFluidset(oFluidsetDestination_) && HasComputedGain(instrument.lValveCode)) {
      // The gain's warnings do not stop a conversion.
      std::string sGainWarning;
      auto& calculations = Calculations();
      sText =
          calculations.CalculateKp(oFluidsetDestination_, calculations.oFluidTo(), calculations.oKVNFluidTo(),
                                   instrument.dPIDTi, instrument.dOrifice, sGainWarning);
    }
  } else {
    destination.dKp = 0;
  }
  if (destination.dKspeed == 0 || !bOwnSettings) destination.dKspeed = 1;
  return sText;
}

std::string clsLinearisation::CalculatePrePressureForControllerOptimization(std::int32_t lFluidNrFrom,
                                                                            std::int32_t lFluidNrTo,
                                                                            std::string& sWarning,
                                                                            std::string& sIgnorableWarning) {
  return Traced("CalculatePrePressureForControllerOptimization", [&](std::string& sText) {
    if (clsCalculations_) {
      sText = clsCalculations_->CalculatePrePressureForControllerOptimization(lFluidNrFrom, lFluidNrTo,
                                                                              sWarning, sIgnorableWarning);
    }
  });
}

std::string clsLinearisation::CalculateTemperatureCompensation(std::string& sWarning) {
  sWarning.clear();
  return Traced("CalculateTemperatureCompensation", [&](std::string& sText) {
    if (!clsCalculations_) return;
    double dDigPotValue = 0;
    sText = clsCalculations_->CalculateTemperatureCompensation(dDigPotValue, sWarning);
    if (sText.empty()) Required(oFluidsetSource_).dTempPotM = dDigPotValue;
  });
}

}  // namespace KVNMultiFluidDLL
