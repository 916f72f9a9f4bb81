// Any text, as a fluid name or from the clipboard, must read as a plain name, as a mixture with one
// fraction per fluid, or be refused with "Type mismatch" (a number that is no number) or "Overflow"
// (one beyond the range of a Double).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "automation/runtime_error.h"
#include "fluid/engine/mixture_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto mixture = KVNFluid2::ExamineMixInfo(text);
    if (!mixture) return 0;
    if (mixture->lMixType < 1 || mixture->lMixType > 3) std::abort();
    if (mixture->asFluid.empty() || mixture->asFluid.size() != mixture->adFraction.size()) std::abort();
  } catch (const automation::RuntimeError& failure) {
    if (failure.Number() != automation::error::kTypeMismatch &&
        failure.Number() != automation::error::kOverflow) {
      std::abort();
    }
  }
  return 0;
}
