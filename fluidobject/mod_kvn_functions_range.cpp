// modKVNFunctions' reader of range texts, apart from the module's formatting and comparisons:
// it needs only the number reader, not the component's library or the formatting library.
#include <numeric>

#include "fluidobject/mod_kvn_functions.h"
#include "fluidobject/mod_regional.h"

namespace Oxal3::modKVNFunctions {

double ParseRange(const std::string& sText, bool bTakeUpper, bool bTakeLower) {
  const std::size_t dots = sText.find("..");
  if (dots == std::string::npos) return modRegional::ParseNumber(sText);
  const double dLow = modRegional::ParseNumber(sText.substr(0, dots));
  const double dHigh = modRegional::ParseNumber(sText.substr(dots + 2));
  if (bTakeUpper) return dHigh;
  if (bTakeLower) return dLow;
  // Halving first keeps the mean of two large numbers from overflowing.
  return std::midpoint(dLow, dHigh);
}

}  // namespace Oxal3::modKVNFunctions
