#pragma once
// Which values of two fluidsets differ: a fluidset given back to an instrument is read again and
// held against the one that was kept.

#include <string>
#include <vector>

#include "datamodel/fluid_set.h"

namespace KVNDataClassic {

// The names of the stored properties whose values differ, then "look-up table", "polynomial",
// "capacity unit types" and "mixture" where those differ; empty when the two agree. Numbers are
// compared exactly: both sides are expected to come from the same kind of read.
std::vector<std::string> DifferingFluidSetValues(const FluidSet& a, const FluidSet& b);

}  // namespace KVNDataClassic
