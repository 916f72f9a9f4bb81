#pragma once
// A Double whose arithmetic raises as VB's does, so the component's relations read as written:
// 11 (Division by zero) for a zero divisor, 6 (Overflow) for a result beyond the Double range, 5
// (Invalid procedure call or argument) for the square root of a negative number.

#include "automation/checked_arithmetic.h"

namespace Oxal3 {

inline constexpr automation::CheckedArithmetic kOxal3Arithmetic{"Oxal3"};

class VbDouble {
 public:
  constexpr VbDouble(double d) : d_(d) {}  // NOLINT(google-explicit-constructor): numbers mix in freely
  constexpr double value() const { return d_; }

  friend VbDouble operator+(VbDouble a, VbDouble b) { return kOxal3Arithmetic.Add(a.d_, b.d_); }
  friend VbDouble operator-(VbDouble a, VbDouble b) { return kOxal3Arithmetic.Subtract(a.d_, b.d_); }
  friend VbDouble operator*(VbDouble a, VbDouble b) { return kOxal3Arithmetic.Multiply(a.d_, b.d_); }
  friend VbDouble operator/(VbDouble a, VbDouble b) { return kOxal3Arithmetic.Divide(a.d_, b.d_); }

 private:
  double d_;
};

inline VbDouble Sqr(VbDouble x) { return kOxal3Arithmetic.Sqr(x.value()); }

}  // namespace Oxal3
