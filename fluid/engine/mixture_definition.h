#pragma once
// The definition of a mixture as a fluid component holds it: up to 16 components, each a name and
// a fraction, the library's mixture mode (1 volume, 3 mass, 5 mole fractions) and, for volume
// fractions, the temperature in K and the pressure in bar they hold at; and the two records the
// fluid-property library takes it in.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pelorix/pelorix.h"

namespace KVNFluid2 {

struct MixtureComponent {
  std::string sName;
  double dFraction = 0.0;
};

struct MixtureDefinition {
  static constexpr std::size_t kMaxComponents = PELORIX_MAX_COMPONENTS;
  // The widest name of a record's field: the newer record's 16 characters, the older one's 12.
  static std::size_t MaxNameLength(bool bNewLayout) { return bNewLayout ? 16 : 12; }

  // The mode of a mixture type (0 pure fluid, 1 volume, 2 mass, 3 mole fractions): 2 · type − 1.
  static std::int32_t ModeOf(std::int32_t lMixType) { return lMixType == 0 ? 0 : 2 * lMixType - 1; }
  std::int32_t lMixType() const { return lMode / 2 + 1; }

  PelorixMixture NewerRecord() const;
  PelorixMix OlderRecord() const;

  std::vector<MixtureComponent> components;
  double dTempK = 0.0;
  double dPressBar = 0.0;
  std::int32_t lMode = 0;
};

}  // namespace KVNFluid2
