#pragma once
// modRegionalOptions: a number text read as a Double whatever the user's regional settings, and
// the user's separators it relies on.

#include <string>

#include "automation/variant.h"

namespace KVNCompDB {

// The value of a number text: read with the user's separators when it is a valid number there;
// otherwise the number at its start, where a decimal separator of the user's (plain or monetary)
// counts as the point, grouping separators are dropped and any other character ends the number
// ("1,5 kg" under a decimal comma gives 1.5, "12 kg" 12). No number gives 0.
double ParseNumber(const automation::Variant& vntText);

}  // namespace KVNCompDB
