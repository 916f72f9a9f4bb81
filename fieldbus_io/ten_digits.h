#pragma once
// A number read from the instrument as the fluidset keeps it: rounded to ten significant digits,
// so that a float's noise beyond them never reads as a change.

#include "automation/conversions.h"
#include "automation/variant.h"
#include "framework/mod_main.h"

namespace KVNMultiFluidWriteFB {

inline double TenDigits(const automation::Variant& value) {
  return framework::ToTenSignificantDigits(automation::CDbl(value));
}

}  // namespace KVNMultiFluidWriteFB
