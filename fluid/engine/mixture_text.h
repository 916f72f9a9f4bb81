#pragma once
// The mixture text the fluid-property library writes for a mixture, read back into a definition:
// "** Mix [mol %] = 50% N2 + 50% O2", "** Mix [mass %] = ...", "** Mix [vol % at 20 °C, 1013.25 hPa]
// = ...". Numbers are read with "." whatever the regional settings; the degree sign may be the
// library's Latin-1 byte or UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KVNFluid2 {

struct MixtureText {
  std::int32_t lMixType = 0;  // 1 volume, 2 mass, 3 mole fractions
  std::vector<std::string> asFluid;
  std::vector<double> adFraction;  // 0 to 1
  // Volume fractions only: the conditions they hold at.
  double dTempK = 0.0;
  double dPressPa = 0.0;
};

// The mixture a text describes; nothing for a text without a mixture marker (a plain fluid name).
// A marked text whose numbers cannot be read raises "Type mismatch", or "Overflow" for a number
// beyond the range of a Double.
std::optional<MixtureText> ExamineMixInfo(const std::string& sText);

}  // namespace KVNFluid2
