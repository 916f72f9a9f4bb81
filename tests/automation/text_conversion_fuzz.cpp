// Any text must convert or be refused cleanly; a number that is read and written back in the
// same separators reads back to the same value, and a date's text reads back to the same date.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "automation/conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace automation;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const NumberSeparators& separators : {NumberSeparators{".", ","}, NumberSeparators{",", "."}}) {
    const auto number = ParseNumber(text, separators);
    if (number && std::isfinite(*number)) {
      const auto again = ParseNumber(FormatGeneralNumber(*number, 17, separators), separators);
      if (!again || *again != *number) std::abort();
    }
    try {
      CLng(Variant(text), separators);
    } catch (const RuntimeError&) {
    }
  }
  if (const auto date = ParseDate(text)) {
    if (ParseDate(FormatDate(*date)) != date) std::abort();
  }
  return 0;
}
