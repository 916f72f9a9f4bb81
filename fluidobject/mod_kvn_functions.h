#pragma once
// modKVNFunctions: numbers as display text through the formatting library with the decimal
// separator of the machine's default locale, the number of a range text, and the component's
// tolerant comparisons of Doubles (an absolute tolerance of 1e-9).

#include <string>

namespace Oxal3::modKVNFunctions {

// The value by a printf conversion ("%#.4G"): one trailing point dropped, then the first point
// replaced by the first character of the system decimal separator. A formatting library that
// cannot be loaded raises its load failure.
std::string FormatDouble(double dValue, const std::string& sFormat);

// "a..b": the upper number with bTakeUpper, else the lower one with bTakeLower, else their mean; a
// text without ".." is one number.
double ParseRange(const std::string& sText, bool bTakeUpper, bool bTakeLower);

// a - b, or 0 when it is below the tolerance; an overflowing difference raises error 6.
double DiffWithTolerance(double a, double b);
bool IsGreaterOrEqual(double a, double b);
bool IsLessOrEqual(double a, double b);

}  // namespace Oxal3::modKVNFunctions
