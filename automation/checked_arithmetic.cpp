#include "automation/checked_arithmetic.h"

#include <cmath>
#include <limits>

#include "automation/runtime_error.h"

namespace automation {

void CheckedArithmetic::Raise(std::int32_t number) const { throw RuntimeError(number, std::string(source_)); }

// An infinity or a NaN out of finite operands is VB's overflow.
double CheckedArithmetic::Finite(double result) const {
  if (!std::isfinite(result)) Raise(error::kOverflow);
  return result;
}

double CheckedArithmetic::Add(double a, double b) const { return Finite(a + b); }

double CheckedArithmetic::Subtract(double a, double b) const { return Finite(a - b); }

double CheckedArithmetic::Multiply(double a, double b) const { return Finite(a * b); }

double CheckedArithmetic::Divide(double dividend, double divisor) const {
  // VB raises Overflow, not Division by zero, for 0 / 0.
  if (divisor == 0.0) Raise(dividend == 0.0 ? error::kOverflow : error::kDivisionByZero);
  return Finite(dividend / divisor);
}

double CheckedArithmetic::Power(double base, double exponent) const {
  if ((base < 0.0 && std::trunc(exponent) != exponent) || (base == 0.0 && exponent < 0.0)) {
    Raise(error::kInvalidProcedureCall);
  }
  return Finite(std::pow(base, exponent));
}

double CheckedArithmetic::Sqr(double x) const {
  if (x < 0.0) Raise(error::kInvalidProcedureCall);
  return Finite(std::sqrt(x));
}

double CheckedArithmetic::Exp(double x) const { return Finite(std::exp(x)); }

std::int16_t CheckedArithmetic::IntegerAdd(std::int16_t a, std::int16_t b) const {
  const int sum = a + b;
  if (sum < std::numeric_limits<std::int16_t>::min() || sum > std::numeric_limits<std::int16_t>::max()) {
    Raise(error::kOverflow);
  }
  return static_cast<std::int16_t>(sum);
}

}  // namespace automation
