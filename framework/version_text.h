#pragma once
// The version texts of a library's general object.

#include <string>

#include "automation/product_versions.h"

namespace framework {

// major + minor / 100 with the mask "V0.00" in the user's decimal separator: 1, 5 give V1.05,
// 2, 113 give V3.13 (a minor of 100 or more carries into the whole part).
std::string LibraryShortVersion(const automation::ProductVersion& version);
// The main program's: "V", major, ".", minor with at least two digits, then the comments field
// (one character directly, a longer one after a blank).
std::string ProgramShortVersion(const automation::ProductVersion& version);
std::string ProgramFullVersion(const automation::ProductVersion& version);
// major.minor.0.revision, plain decimal numbers.
std::string FullVersion(const automation::ProductVersion& version);

}  // namespace framework
