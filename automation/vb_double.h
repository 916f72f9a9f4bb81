#pragma once
// A Double whose arithmetic raises as VB's does, so a library's relations read as written:
// 11 (Division by zero) for a zero divisor, 6 (Overflow) for 0 / 0 and a result beyond the Double range.
// The errors carry the source of the arithmetic the library names.

#include "automation/checked_arithmetic.h"

namespace automation {

template <const CheckedArithmetic& kArithmetic>
class VbDouble {
 public:
  constexpr VbDouble(double d) : d_(d) {}  // NOLINT(google-explicit-constructor): numbers mix in freely
  constexpr double value() const { return d_; }

  friend VbDouble operator+(VbDouble a, VbDouble b) { return kArithmetic.Add(a.d_, b.d_); }
  friend VbDouble operator-(VbDouble a, VbDouble b) { return kArithmetic.Subtract(a.d_, b.d_); }
  friend VbDouble operator*(VbDouble a, VbDouble b) { return kArithmetic.Multiply(a.d_, b.d_); }
  friend VbDouble operator/(VbDouble a, VbDouble b) { return kArithmetic.Divide(a.d_, b.d_); }
  friend bool operator<(VbDouble a, VbDouble b) { return a.d_ < b.d_; }
  friend bool operator>(VbDouble a, VbDouble b) { return a.d_ > b.d_; }
  friend bool operator<=(VbDouble a, VbDouble b) { return a.d_ <= b.d_; }
  friend bool operator==(VbDouble a, VbDouble b) { return a.d_ == b.d_; }

 private:
  double d_;
};

}  // namespace automation
