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

}  // namespace automation
