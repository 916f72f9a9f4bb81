#pragma once
// Numbers written through a VB format mask of digit placeholders, as VB's Format does: "0" a digit
// that is always written, "#" a digit written only where it is significant, "." the decimal
// separator given, and an optional exponent part "E+" or "E-" (either case) with placeholders of
// its own ("0.0##E+#0"; "+" writes the exponent's sign always, "-" only when it is negative). A
// mask that ends in "%" writes the number times 100 followed by "%" ("0.0%"). The number is taken
// with its 15 significant decimal digits and rounded half away from zero.

#include <string>
#include <string_view>

#include "automation/regional_settings.h"

namespace automation {

// Throws std::invalid_argument for a mask with anything else in it.
std::string FormatWithMask(double value, std::string_view mask, const NumberSeparators& separators);

}  // namespace automation
