// Any clipboard text must be read without a crash: either refused with one of the paste's messages,
// or read into values that are all finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/core/fluid_data_paste.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Mervane::FluidDataPaste paste = Mervane::ReadFluidDataText(text);
  if (!paste.sMessage.empty()) {
    const std::string_view m = paste.sMessage;
    if (m != Mervane::kNoClipboardDataText && m != Mervane::kMissingFluidDataText &&
        m.rfind(Mervane::kInvalidFluidDataItemText, 0) != 0) {
      std::abort();
    }
    return 0;
  }
  const Mervane::PastedFluidData& d = paste.data;
  for (const double v :
       {d.dPupBara, d.dTemperatureC, d.dHeatCapJkgK, d.dViscoPas, d.dThermCondWmK, d.dDensityActualKgm3,
        d.dDensityCustomKgm3, d.dCustomTemperatureC, d.dCustomPressureBara, d.dDensityNormalKgm3,
        d.dDensityStandardKgm3, d.dPdownBara.value_or(0)}) {
    if (!std::isfinite(v)) std::abort();
  }
  return 0;
}
