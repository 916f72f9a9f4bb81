#pragma once
// The framework routines only this library carries: the one way a line joins a warning or report
// text, and the equality of two Doubles at 14 significant digits.

#include <string>
#include <string_view>

namespace KVNMultiFluidDLL {

// The line alone when the text is empty, the text alone when the line is empty, else text, CR LF,
// line.
std::string AddLine(std::string_view sText, std::string_view sLine);

// x written with a number mask (automation/number_mask.h) and read back. Written and read with one
// fixed decimal separator, the answer is the same under every regional setting.
double ThroughMask(double x, std::string_view sMask);

// x written with the mask "0.0000000000000E+00" and read back: as VB's Format does, the value is
// taken at 15 significant digits first and then rounded half away from zero to 14, so the result
// can differ from rounding straight to 14 digits.
double FourteenDigitForm(double x);

// The 14-digit forms of a and b are equal.
bool IsEqualFormatted(double a, double b);

}  // namespace KVNMultiFluidDLL
