#include "automation/checked_arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "automation/runtime_error.h"
#include "tests/automation/error_number.h"

namespace automation {
namespace {

constexpr CheckedArithmetic kVb("KVNTest");
constexpr double kMax = std::numeric_limits<double>::max();

TEST(CheckedArithmetic, FiniteResultsAreThePlainOnes) {
  EXPECT_EQ(kVb.Add(1.5, 2.25), 3.75);
  EXPECT_EQ(kVb.Subtract(1.5, 2.25), -0.75);
  EXPECT_EQ(kVb.Multiply(1.5, -2.0), -3.0);
  EXPECT_EQ(kVb.Divide(0.0, 4.0), 0.0);
  EXPECT_EQ(kVb.Divide(1.0, 8.0), 0.125);
  EXPECT_EQ(kVb.Power(2.0, 0.5), std::sqrt(2.0));
  EXPECT_EQ(kVb.Power(-2.0, 3.0), -8.0);
  EXPECT_EQ(kVb.Power(0.0, 0.0), 1.0);
  EXPECT_EQ(kVb.Power(0.0, 2.0), 0.0);
  EXPECT_EQ(kVb.Sqr(0.0), 0.0);
  EXPECT_EQ(kVb.Sqr(2.25), 1.5);
  EXPECT_EQ(kVb.Exp(0.0), 1.0);
  EXPECT_EQ(kVb.Exp(-1000.0), 0.0);
  EXPECT_EQ(kVb.IntegerAdd(32766, 1), 32767);
  EXPECT_EQ(kVb.IntegerAdd(-32767, -1), -32768);
}

TEST(CheckedArithmetic, RaisesWhereVbRaises) {
  const struct {
    const char* what;
    std::function<void()> call;
    std::int32_t error;
  } cases[] = {
      {"1 / 0", [] { kVb.Divide(1.0, 0.0); }, error::kDivisionByZero},
      {"-1 / -0", [] { kVb.Divide(-1.0, -0.0); }, error::kDivisionByZero},
      {"1e-300 / 0", [] { kVb.Divide(1e-300, 0.0); }, error::kDivisionByZero},
      {"0 / 0", [] { kVb.Divide(0.0, 0.0); }, error::kOverflow},
      {"-0 / 0", [] { kVb.Divide(-0.0, 0.0); }, error::kOverflow},
      {"max / 0.5", [] { kVb.Divide(kMax, 0.5); }, error::kOverflow},
      {"max + max", [] { kVb.Add(kMax, kMax); }, error::kOverflow},
      {"-max - max", [] { kVb.Subtract(-kMax, kMax); }, error::kOverflow},
      {"max * 2", [] { kVb.Multiply(kMax, 2.0); }, error::kOverflow},
      {"10 ^ 400", [] { kVb.Power(10.0, 400.0); }, error::kOverflow},
      {"-8 ^ (1/3)", [] { kVb.Power(-8.0, 1.0 / 3.0); }, error::kInvalidProcedureCall},
      {"0 ^ -1", [] { kVb.Power(0.0, -1.0); }, error::kInvalidProcedureCall},
      {"Sqr(-1e-300)", [] { kVb.Sqr(-1e-300); }, error::kInvalidProcedureCall},
      {"Exp(710)", [] { kVb.Exp(710.0); }, error::kOverflow},
      {"32767 + 1", [] { kVb.IntegerAdd(32767, 1); }, error::kOverflow},
      {"-32768 + -1", [] { kVb.IntegerAdd(-32768, -1); }, error::kOverflow},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorNumberOf(c.call), c.error) << c.what;
}

TEST(CheckedArithmetic, TheErrorNamesTheCallersSourceAndTheStandardText) {
  try {
    kVb.Divide(1.0, 0.0);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Source(), "KVNTest");
    EXPECT_EQ(e.Description(), "Division by zero");
  }
}

}  // namespace
}  // namespace automation
