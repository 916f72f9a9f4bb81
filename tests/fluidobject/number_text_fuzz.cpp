// Arbitrary text through the component's number readers: no crash, no undefined behaviour, and
// always a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "automation/regional_settings.h"
#include "fluidobject/mod_kvn_functions.h"
#include "fluidobject/mod_regional.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const bool bComma : {false, true}) {
    const automation::NumberSeparators separators =
        bComma ? automation::NumberSeparators{",", "."} : automation::NumberSeparators{".", ","};
    automation::RegionalSettings::OverrideUser(separators);
    automation::RegionalSettings::OverrideSystem(separators);
    automation::RegionalSettings::OverrideSystemMonetary(separators);
    if (!std::isfinite(Oxal3::modRegional::ParseNumber(text))) std::abort();
    for (const bool bTakeUpper : {false, true}) {
      if (!std::isfinite(Oxal3::modKVNFunctions::ParseRange(text, bTakeUpper, !bTakeUpper))) std::abort();
    }
    if (!std::isfinite(Oxal3::modKVNFunctions::ParseRange(text, false, false))) std::abort();
  }
  return 0;
}
