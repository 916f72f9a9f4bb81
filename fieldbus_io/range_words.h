#pragma once
// The sensor and valve limits an instrument with the fluid-property calculation index calculates
// for each fluidset, by parameter number, with the fluidset member each is kept in. The table has
// no names for them.

#include <array>
#include <cstdint>

#include "datamodel/fluid_set.h"

namespace KVNMultiFluidWriteFB {

struct RangeWord {
  std::int32_t lNumber;
  double KVNDataClassic::FluidSet::*field;
};

inline constexpr std::array<RangeWord, 4> kRangeWords{{{355, &KVNDataClassic::FluidSet::dCapMinSensRestr},
                                                       {356, &KVNDataClassic::FluidSet::dCapMaxSensRestr},
                                                       {357, &KVNDataClassic::FluidSet::dCapMinValve},
                                                       {358, &KVNDataClassic::FluidSet::dCapMaxValve}}};

}  // namespace KVNMultiFluidWriteFB
