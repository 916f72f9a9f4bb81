#pragma once
// A fluidset's mixture record as a test gives it: how its fractions are expressed and its
// components, each a fluid name and a fraction, in order.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/mix.h"

namespace KVNMultiFluidDLL::testing {

using MixComponents = std::vector<std::pair<std::string, double>>;

// Clears the record and gives it these components.
inline void SetMixComponents(KVNDataClassic::Mix& mix, std::int32_t lFractionType,
                             const MixComponents& components) {
  mix.Clear();
  mix.lMixFractionType = lFractionType;
  for (const auto& [sName, dFraction] : components) {
    const auto component = mix.aoMixComponent(mix.AddMixComponent());
    component->sMixComponentFluidName = sName;
    component->dMixComponentFraction = dFraction;
  }
}

}  // namespace KVNMultiFluidDLL::testing
