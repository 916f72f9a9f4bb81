#pragma once
// The arithmetic and number texts of the library's formulas. Sums that VB would stop with a
// run-time error (11 division by zero, 6 overflow, 5 invalid argument of a power or root) raise it
// here too, with the library as source, instead of going on with an infinity or a NaN. Doubles are
// compared with the library's tolerance through ThisLibrary().Main(); VB's rounding conversions
// are automation::CInt and automation::CLng.

#include <string>

#include "automation/checked_arithmetic.h"
#include "sensor/sensor2/library.h"

namespace KVNSensor2 {

inline constexpr automation::CheckedArithmetic kVb{kProductName};

// The secant step of the library's searches: the x where the line through (x0, y0) and (x1, y1)
// reaches the target y.
double SecantStep(double x0, double y0, double x1, double y1, double dTarget);

// A Double as CStr writes it into a text for the user: at most 15 significant digits, the user's
// decimal separator.
std::string NumberText(double dValue);

}  // namespace KVNSensor2
