#pragma once
// A Double whose arithmetic raises as VB's does, so the component's relations read as written:
// 11 (Division by zero) for a zero divisor, 6 (Overflow) for 0 / 0 and a result beyond the Double range,
// 5 (Invalid procedure call or argument) for the square root of a negative number.

#include "automation/checked_arithmetic.h"
#include "automation/vb_double.h"

namespace Oxal3 {

inline constexpr automation::CheckedArithmetic kOxal3Arithmetic{"Oxal3"};

using VbDouble = automation::VbDouble<kOxal3Arithmetic>;

inline VbDouble Sqr(VbDouble x) { return kOxal3Arithmetic.Sqr(x.value()); }

}  // namespace Oxal3
