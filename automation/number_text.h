#pragma once
// Numbers as VB writes and reads them in text, with the decimal and thousands separators given:
// the conversions of Variant use the user's regional separators, formats fixed by a file or a
// protocol use InvariantSeparators().

#include <optional>
#include <string>
#include <string_view>

#include "automation/regional_settings.h"

namespace automation {

// The separators of texts whose format does not follow the user: "." and ",".
inline NumberSeparators InvariantSeparators() { return {".", ","}; }

// VB's general number text (CStr of a Double or Single): at most `significantDigits` digits
// (15 for Double, 7 for Single), no trailing zeros, scientific ("1.5E-07", "1E+15") when the
// exponent is below -4 or reaches the number of digits.
std::string FormatGeneralNumber(double value, int significantDigits, const NumberSeparators& separators);

// Reads numeric text: blanks around it, an optional sign, digits with the decimal separator,
// thousands separators between groups of three digits of the whole part, and an exponent
// ("E", "D", either case). Nothing when the text is not a number; an infinite value when it
// is too large for a Double. A thousands separator that does not stand between groups of three
// makes the text not a number, so "1.5" under a decimal comma is refused rather than read as 15.
std::optional<double> ParseNumber(std::string_view text, const NumberSeparators& separators);

}  // namespace automation
