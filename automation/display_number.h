#pragma once
// How a number is shown to the user where its magnitude chooses the digits: scientific from 10000
// up and below 0.01, whole numbers plainly, otherwise at most four significant digits after the
// first, and between 0.01 and 1 at most three decimals before the form turns scientific.

#include <string>

#include "automation/regional_settings.h"

namespace automation {

struct DisplayNumber {
  std::string text;
  // True when the magnitude table chose the mask (neither the scientific form of a large number
  // nor a whole number): only such a text may end in a decimal separator and a bare "0".
  bool byMagnitude = false;
};

DisplayNumber FormatForDisplay(double value, const NumberSeparators& separators);

// FormatForDisplay's text as the user reads it: a mask with optional decimals still writes one,
// and "5.0" is shown as "5".
std::string ShownNumberText(double value, const NumberSeparators& separators);

// The significant digits a fluidset keeps of a number: as many as a single-precision parameter of
// the instrument holds to the digit.
inline constexpr int kKeptSignificantDigits = 6;

// The number to the digits a fluidset keeps of it: 0.000123456789 gives 0.000123457, 0 gives 0.
double KeptSignificant(double value, const NumberSeparators& separators);

// The unit of the last digit a fluidset keeps of a number that is not 0: 1E-5 for 1.23456, 10 for
// 123456. A kept number lies within half of it from the number.
double KeptDigitUnit(double value);

// A number as a box shows it: with every digit a fluidset keeps of it (six significant digits), so
// that a single-precision value read from an instrument shows what was typed ("1.2", never
// "1.200000048"). The form is ShownNumberText's where that shows them all ("1.5"), else six
// significant digits ("1.5001", "47.7184", "1.48457E-5").
std::string KeptNumberText(double value, const NumberSeparators& separators);

}  // namespace automation
