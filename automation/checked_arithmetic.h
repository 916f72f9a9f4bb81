#pragma once
// VB's arithmetic on Doubles and Integers, which raises where C++ quietly gives an infinity, a NaN
// or a wrapped integer: 11 (Division by zero) for a zero divisor; 6 (Overflow) for 0 / 0 and for a
// result outside the type's range; 5 (Invalid procedure call or argument) for a power or a
// square root with no real value. The errors carry the source the caller names (the library doing the sum).

#include <cstdint>
#include <string>
#include <string_view>

namespace automation {

class CheckedArithmetic {
 public:
  explicit constexpr CheckedArithmetic(std::string_view source) : source_(source) {}

  double Add(double a, double b) const;
  double Subtract(double a, double b) const;
  double Multiply(double a, double b) const;
  double Divide(double dividend, double divisor) const;
  // A negative base needs a whole exponent, and 0 a positive one.
  double Power(double base, double exponent) const;
  // VB's Sqr: a negative argument has no real root.
  double Sqr(double x) const;
  // VB's Exp: a result beyond the Double range overflows.
  double Exp(double x) const;
  // VB's Integer sum: 16-bit signed.
  std::int16_t IntegerAdd(std::int16_t a, std::int16_t b) const;

 private:
  [[noreturn]] void Raise(std::int32_t number) const;
  double Finite(double result) const;

  std::string_view source_;
};

}  // namespace automation
