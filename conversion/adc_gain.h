#pragma once
// The gain of the instrument's analogue-to-digital converter and the measure value a sensor signal
// gives at that gain: bits 18 to 20 of the converter's control register hold the gain code n, the
// gain is 2 to the power n, and 1920 mV / gain is the signal that reads as 1.

#include <cstdint>

namespace KVNMultiFluidDLL {

inline constexpr std::int32_t kAdcGainCodeMask = 0x1C0000;
inline constexpr int kAdcGainCodeShift = 18;

constexpr double AdcGain(std::int32_t lADCControlReg) {
  return static_cast<double>(1 << ((lADCControlReg & kAdcGainCodeMask) >> kAdcGainCodeShift));
}

// The signal in mV over the mV that read as 1, in this order of evaluation.
constexpr double MeasureOfSignal(double dSignalV, double dGain) { return (dSignalV * 1000) / (1920 / dGain); }

}  // namespace KVNMultiFluidDLL
