#pragma once
// The SQL script that puts the fluids of the fluid-property library into the look-up database:
// per fluid its record (component type 100) and its property records (110) with their relations,
// each fitted record with its range and its largest deviation from the library as a comment; a
// fluid left out is named with the reason.

#include <ostream>
#include <string>
#include <vector>

#include "tools/lookup-fluids/fluid_records.h"

namespace lookup_fluids {

void WriteScript(std::ostream& out, const std::vector<FluidRecords>& fluids, const std::string& sDataVersion);

}  // namespace lookup_fluids
