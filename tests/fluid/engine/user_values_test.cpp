// The user's own values: found at their conditions (rounded to 5 decimals) or for any conditions
// by "S", approximated from the nearest pressure by "A".
#include "fluid/engine/user_values.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using KVNFluid2::SpecifiedValues;

constexpr std::int32_t kDensity = 16;
constexpr std::int32_t kViscosity = 20;

struct Answer {
  double dValue;
  std::string sMethod;
  std::string sPhase;
};

Answer Specified(const SpecifiedValues& values, std::int32_t lProperty, double dTempK, double dPressPa,
                 std::string sPhase) {
  std::string sMethod = "S";
  const double dValue = values.GetSpecifiedProp(lProperty, dTempK, dPressPa, sPhase, sMethod);
  return {dValue, sMethod, sPhase};
}

Answer Approximated(const SpecifiedValues& values, std::int32_t lProperty, double dTempK, double dPressPa,
                    std::string sPhase) {
  std::string sMethod = "A";
  const double dValue = values.CalcApproxProp(lProperty, dTempK, dPressPa, sPhase, sMethod);
  return {dValue, sMethod, sPhase};
}

void ExpectAnswer(const Answer& answer, double dValue, const std::string& sMethod,
                  const std::string& sPhase) {
  EXPECT_DOUBLE_EQ(answer.dValue, dValue);
  EXPECT_EQ(answer.sMethod, sMethod);
  EXPECT_EQ(answer.sPhase, sPhase);
}

TEST(SpecifiedValues, KeysRoundToFiveDecimalsHalfToEven) {
  EXPECT_EQ(SpecifiedValues::GetSpecifiedKey(293.150001, 101325),
            SpecifiedValues::GetSpecifiedKey(293.15, 101325));
  EXPECT_EQ(SpecifiedValues::GetSpecifiedKey(-3, -3), "-3;-3");
}

TEST(SpecifiedValues, SpecifiedValuesAreFoundAtTheirConditionsWithTheirPhase) {
  SpecifiedValues values;
  values.SetSpecifiedProp(kDensity, 293.15, 101325, "g", 1.2, false);
  ExpectAnswer(Specified(values, kDensity, 293.150001, 101325, ""), 1.2, "S", "g");
  ExpectAnswer(Specified(values, kDensity, 293.15, 101325, "g"), 1.2, "S", "g");
  // Another phase asked: no value, the phase as asked.
  ExpectAnswer(Specified(values, kDensity, 293.15, 101325, "l"), -1, "N", "l");
  // Other conditions, another property, a code without a store.
  ExpectAnswer(Specified(values, kDensity, 300, 101325, ""), -1, "N", "#N/A");
  ExpectAnswer(Specified(values, kViscosity, 293.15, 101325, ""), -1, "N", "#N/A");
  ExpectAnswer(Specified(values, 25, 293.15, 101325, ""), -1, "N", "#N/A");
  // A second value at the same conditions replaces the value and keeps the first phase.
  values.SetSpecifiedProp(kDensity, 293.15, 101325, "l", 800, false);
  ExpectAnswer(Specified(values, kDensity, 293.15, 101325, ""), 800, "S", "g");
  values.Reset(kDensity);
  ExpectAnswer(Specified(values, kDensity, 293.15, 101325, ""), -1, "N", "#N/A");
}

TEST(SpecifiedValues, AValueForAnyConditionsIsFoundAtEveryCondition) {
  SpecifiedValues values;
  values.SetSpecifiedProp(kViscosity, 293.15, 101325, "l", 0.001, true);
  ExpectAnswer(Specified(values, kViscosity, 400, 5e6, ""), 0.001, "S", "l");
  // Not scaled as a gas density would be.
  values.SetSpecifiedProp(kDensity, 300, 100000, "g", 1.2, true);
  ExpectAnswer(Approximated(values, kDensity, 600, 200000, "g"), 1.2, "A", "g");
}

TEST(SpecifiedValues, ApproximationsScaleOnlyAGasDensity) {
  SpecifiedValues values;
  values.SetSpecifiedProp(kDensity, 300, 100000, "g", 1.2, false);
  values.SetSpecifiedProp(kViscosity, 300, 100000, "l", 0.001, false);
  ExpectAnswer(Approximated(values, kDensity, 600, 400000, "g"), 1.2 * 300 / 100000 * 400000 / 600, "A", "g");
  ExpectAnswer(Approximated(values, kDensity, 600, 200000, ""), 1.2, "A", "g");
  ExpectAnswer(Approximated(values, kDensity, 300, 100000, "g"), 1.2, "S", "g");
  ExpectAnswer(Approximated(values, kViscosity, 350, 500000, "l"), 0.001, "A", "l");
  ExpectAnswer(Approximated(values, kDensity, 600, 200000, "l"), -1, "N", "l");
  ExpectAnswer(Approximated(values, 18, 300, 100000, ""), -1, "N", "#N/A");
}

TEST(SpecifiedValues, TheNearestPressureIsTakenTheFirstOnATie) {
  SpecifiedValues values;
  values.SetSpecifiedProp(kDensity, 300, 100000, "g", 1.0, false);
  values.SetSpecifiedProp(kDensity, 300, 300000, "g", 3.0, false);
  values.SetSpecifiedProp(kDensity, 300, 1000000, "g", 10.0, false);
  EXPECT_DOUBLE_EQ(Approximated(values, kDensity, 300, 200000, "g").dValue, 1.0 * 200000 / 100000);
  EXPECT_DOUBLE_EQ(Approximated(values, kDensity, 300, 700000, "g").dValue, 10.0 * 700000 / 1000000);
}

}  // namespace
