// The flow range of sensor and restriction by the sensor's range method: the curve's range with
// the restriction's flows beside it, the stored range, no limit, the technical range converted to
// the fluid, and a primary fluid that bounds the range.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/lookup/library_state.h"
#include "tests/sensor/sensor2/component_test_access.h"
#include "tests/sensor/sensor2/model_fixture.h"

namespace KVNSensor2::testing {
namespace {

constexpr double kT = 293.15;
constexpr double kP = 101325;

// Sensor 465 by range method: 521 its curve beside restriction 11 (3 elements a unit), 571 the
// curve with the heavy-gas criterion beside restriction 12, 572 the curve on restriction 66, 573
// the stored range in mln/min on restriction 67, 574 no limit, 575 the technical range.
class RangeTest : public ModelTest {
 protected:
  double R(std::int32_t lCode, const char* sKey) const { return Value(lCode, 0, sKey); }

  struct Range {
    double min, max;
  };
  Range Calculate(std::int32_t lCode, const FixedFluid& fluid, double dElements = 0,
                  const std::shared_ptr<SensorFluid>& primary = nullptr) {
    Range range{-7, -7};
    Pair(lCode)->CalculateRange(dElements, FluidOf(fluid), kT, kP, "g", sCalcInfo, FluidOf(kAir), range.min,
                                range.max, primary, kT, kP, "g", sCalcInfo);
    return range;
  }

  // The curve in x = cp Q: S = S0 x (1 - c x) / 1000 with c = S1 / lambda + S2.
  double C(std::int32_t lCode, const FixedFluid& fluid) const {
    return R(lCode, "dS1") / fluid.lambda + R(lCode, "dS2");
  }
  double SignalAt(std::int32_t lCode, const FixedFluid& fluid, double dFlowKgs) const {
    const double x = fluid.cp * dFlowKgs;
    return R(lCode, "dS0") * x * (1 - C(lCode, fluid) * x) / 1000;
  }
  double FlowAt(std::int32_t lCode, const FixedFluid& fluid, double dSignal) const {
    const double S0 = R(lCode, "dS0");
    const double c = C(lCode, fluid);
    return (S0 - std::sqrt(S0 * S0 - 4 * S0 * c * 1000 * dSignal)) / (2 * S0 * c) / fluid.cp;
  }
  double MaxFlow(std::int32_t lCode, const FixedFluid& fluid, double dLinCrit) const {
    return dLinCrit / (fluid.cp * C(lCode, fluid));
  }
  double MinFlow(std::int32_t lCode, const FixedFluid& fluid) const {
    return FlowAt(lCode, fluid, R(lCode, "dMinSignal") / 1000);
  }
  // The standard fluid's limit as the fluid's: times the smaller of the heat-capacity ratio and the
  // root of that ratio times the viscosity ratio.
  static double Converted(double dLimitKgs, const FixedFluid& fluid) {
    const double c = kAir.cp / fluid.cp;
    return dLimitKgs * std::min(c, std::sqrt(fluid.nu / kAir.nu * c));
  }

  static void ExpectRange(const Range& range, double dMin, double dMax) {
    EXPECT_NEAR(range.min, dMin, 1e-12 * std::abs(dMin));
    EXPECT_NEAR(range.max, dMax, 1e-12 * std::abs(dMax));
  }
  std::optional<automation::RuntimeError> RangeFailure(std::int32_t lCode, const FixedFluid& fluid,
                                                       double dElements = 0) {
    return Failure([&] { Calculate(lCode, fluid, dElements); });
  }
};

TEST_F(RangeTest, TheCurveAndTheRestrictionBesideIt) {
  // 10 restriction units of restriction 11, each "dR4" elements.
  const double d = 10 * R(521, "dR4");
  const double A = R(521, "dR3") * d * d + R(521, "dR2");
  const double R1 = R(521, "dR1");
  // The sensor flow against the restriction's: R1 (Q / d) + R1 A (Q / d)^2 / mu = m.
  const auto restriction = [&](double m) {
    const double b = R1 * A / kAir.nu;
    return (std::sqrt(R1 * R1 + 4 * b * m) - R1) / (2 * b) * d;
  };
  const double dMin = MinFlow(521, kAir);
  const double dMax = MaxFlow(521, kAir, R(521, "dMaxLinCrit"));
  const Range range = Calculate(521, kAir, 10);
  ExpectRange(range, dMin + restriction(dMin), dMax + restriction(dMax));
  const double y = (range.max - dMax) / d;
  EXPECT_NEAR(R1 * y + R1 * A * y * y / kAir.nu, dMax, 1e-12 * dMax);
  // About 5 at the top of the range and 0.05 at its bottom.
  EXPECT_NEAR(SignalAt(521, kAir, dMax), 4.9, 0.1);
}

TEST_F(RangeTest, TheMethodsWithoutTheCurve) {
  const struct {
    std::int32_t code;
    const char* method;
    double min, max;
  } cases[] = {
      {574, "4", 0, 1e99},
      {521, "4", 0, 1e99},
      {574, "0", 0, 0},
      {574, "6", 0, 0},
      {521, "0", 0, 0},
      // The stored range, in mln/min of the fluid at normal conditions.
      {573, "3", 4.0 / 60000000 * kAir.rho, 200.0 / 60000000 * kAir.rho},
      // The technical range converted to the fluid, alone.
      {575, "5", Converted(R(575, "dSensRestrTechMin"), kHeavy),
       Converted(R(575, "dSensRestrTechMax"), kHeavy)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " method " + c.method);
    SetItemAfresh(c.code, kFormulaSensorMinMax, c.method);
    const FixedFluid& fluid = c.code == 575 ? kHeavy : kAir;
    ExpectRange(Calculate(c.code, fluid, 10), c.min, c.max);
  }
}

TEST_F(RangeTest, OnlyTheExactUnitTextOfNormalVolumeIsConverted) {
  SetItemAfresh(573, kSensorMax, "60000");
  const struct {
    const char* unit;
    double max;
  } cases[] = {{"mln/min", 0.001293}, {"MLN/MIN", 60000}, {"kg/s", 60000}};
  for (const auto& c : cases) {
    SetItemAfresh(573, kMinMaxUnit, c.unit);
    EXPECT_NEAR(Calculate(573, kAir).max, c.max, 1e-12 * c.max) << c.unit;
  }
}

TEST_F(RangeTest, TheSensorOnlyRestrictionsAddNothingButTheTechnicalRange) {
  for (const std::int32_t lCode : {572, 573}) {
    const struct {
      const char* method;
      double min, max;
    } cases[] = {
        {"1", MinFlow(lCode, kHeavy), MaxFlow(lCode, kHeavy, R(lCode, "dMaxLinCrit"))},
        // Formula type 0 knows no heavy-gas correction: the sensor's own criterion.
        {"2", MinFlow(lCode, kHeavy), MaxFlow(lCode, kHeavy, R(lCode, "dMaxLinCrit"))},
        {"5", Converted(R(lCode, "dSensRestrTechMin"), kHeavy),
         Converted(R(lCode, "dSensRestrTechMax"), kHeavy)},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(lCode) + " method " + c.method);
      SetItemAfresh(lCode, kFormulaSensorMinMax, c.method);
      ExpectRange(Calculate(lCode, kHeavy, 10), c.min, c.max);
    }
  }
}

TEST_F(RangeTest, TheStandardFluidKeepsTheTechnicalRange) {
  const Range range = Calculate(575, kAir);
  EXPECT_EQ(range.min, R(575, "dSensRestrTechMin"));
  EXPECT_EQ(range.max, R(575, "dSensRestrTechMax"));
}

TEST_F(RangeTest, TheSmallestSignalSetsTheMinimumAndMayNotGoBelowZero) {
  SetItemAfresh(521, kMinSignal, "0");
  EXPECT_EQ(Calculate(521, kAir, 10).min, 0.0);
  SetItemAfresh(521, kMinSignal, "-50");
  const auto failure = RangeFailure(521, kAir, 10);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(728));
  EXPECT_EQ(failure->Description(), "Sensor flow cannot be less than <value>0</value> <unit>kg/s</unit>");
  EXPECT_EQ(failure->Source(),
            "KVNSensor2_CompSensor.CalculateRange:KVNSensor2_CompSensor.CalculateRangeForSpecifiedMedium:"
            "KVNSensor2_CompSensor.GetRestrictionRange:KVNSensor2_CompSensor.GetLFECapacity:KVNSensor2");
}

TEST_F(RangeTest, TheConvertedCriterionOnlyWhenTheFactorDepartsStrictlyMoreThanTheLimit) {
  // Constants that make the heavy-gas factor exactly 1.5 for these two fluids.
  const FixedFluid standard{"Std", 1024, 1.8e-5, 0.25, 1.2};
  const FixedFluid heavy{"Heavy", 1024, 1.8e-5, 0.125, 2.4};
  SetItemAfresh(571, kS1, "0.5");
  SetItemAfresh(571, kS2, "2");
  SetItemAfresh(571, kLinCrit, "0.015625");
  ASSERT_EQ(ComponentTestAccess::CalculateHeavyGasCorrectionFactor(*Pair(571), *MediumOf(heavy),
                                                                   *MediumOf(standard), false),
            1.5);
  for (const auto& [sLimit, sCriterion] :
       {std::pair{"0.5", "dMaxLinCrit"}, std::pair{"0.4999999", "dConvMaxLinCrit"}}) {
    SetItemAfresh(571, kCurved2AirLimit, sLimit);
    double dMin = 0;
    double dMax = 0;
    Pair(571)->CalculateRange(0, FluidOf(heavy), kT, kP, "g", sCalcInfo, FluidOf(standard), dMin, dMax);
    EXPECT_NEAR(dMax, MaxFlow(571, heavy, R(571, sCriterion)), 1e-12 * dMax) << sLimit;
  }
}

TEST_F(RangeTest, APrimaryFluidSharesTheStricterCriterionAndCapsTheMaximumSignal) {
  // Range method 2: SF6 takes the converted criterion, air and nitrogen the sensor's.
  const auto criterion = [&](const FixedFluid& fluid) {
    return fluid.name == "SF6" ? R(571, "dConvMaxLinCrit") : R(571, "dMaxLinCrit");
  };
  const struct {
    const FixedFluid& fluid;
    const FixedFluid& primary;
    bool capped;
  } cases[] = {
      {kAir, kHeavy, true},      // a smaller criterion and a lower signal
      {kHeavy, kAir, false},     // a larger criterion
      {kAir, kNitrogen, false},  // equal criteria, a higher signal
      {kNitrogen, kAir, true},   // equal criteria, a lower signal
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fluid.name + " under " + c.primary.name);
    const double dCriterion = std::min(criterion(c.fluid), criterion(c.primary));
    double dMax = MaxFlow(571, c.fluid, dCriterion);
    const double dPrimarySignal = SignalAt(571, c.primary, MaxFlow(571, c.primary, dCriterion));
    ASSERT_EQ(SignalAt(571, c.fluid, dMax) > dPrimarySignal, c.capped);
    if (c.capped) dMax = FlowAt(571, c.fluid, dPrimarySignal);
    ExpectRange(Calculate(571, c.fluid, 0, FluidOf(c.primary)), MinFlow(571, c.fluid), dMax);
  }
  // An empty primary is none.
  const Range alone = Calculate(571, kAir);
  const Range empty = Calculate(571, kAir, 0, nullptr);
  EXPECT_EQ(alone.min, empty.min);
  EXPECT_EQ(alone.max, empty.max);
  ExpectRange(alone, MinFlow(571, kAir), MaxFlow(571, kAir, R(571, "dMaxLinCrit")));
}

TEST_F(RangeTest, EachMediumTakesItsOwnMethodLettersAndLeavesTheCallersTexts) {
  auto fluid = FluidOf(kAir);
  auto primary = FluidOf(kNitrogen);
  std::string sOwn = "QABCQQDQ";
  double dMin = 0;
  double dMax = 0;
  const auto component = Pair(571);
  const auto lBefore = LifeUnderComponents().size();
  component->CalculateRange(0, fluid, 313.15, 200000, "g", sOwn, FluidOf(kAir), dMin, dMax, primary, 303.15,
                            150000, "g", sOwn);
  EXPECT_EQ(sOwn, "QABCQQDQ");
  // Heat capacity and viscosity at the sensor's 20 K above the fluid, the normal density at 0 °C.
  EXPECT_EQ(fluid->calls,
            (std::vector<std::string>{"density 273.15 101325 D", "heat capacity 333.15 200000 A",
                                      "viscosity 333.15 200000 B", "conductivity 313.15 200000 C",
                                      "density 273.15 101325 Q", "heat capacity 313.15 101325 Q",
                                      "viscosity 313.15 101325 Q", "conductivity 293.15 101325 Q"}));
  // The primary at standard conditions with the letters its first medium left.
  EXPECT_EQ(primary->calls,
            (std::vector<std::string>{"density 273.15 101325 D", "heat capacity 323.15 150000 A",
                                      "viscosity 323.15 150000 B", "conductivity 303.15 150000 C",
                                      "density 273.15 101325 F", "heat capacity 313.15 101325 F",
                                      "viscosity 313.15 101325 F", "conductivity 293.15 101325 F"}));
  std::vector<std::string> media;
  for (const auto& event : LifeSince(lBefore)) {
    if (event.ends_with("clsMedium")) media.push_back(event);
  }
  EXPECT_EQ(media,
            (std::vector<std::string>{"Init clsMedium", "Init clsMedium", "Init clsMedium", "Init clsMedium",
                                      "Init clsMedium", "Term clsMedium", "Term clsMedium", "Term clsMedium",
                                      "Term clsMedium", "Term clsMedium"}));
}

TEST_F(RangeTest, AFailedRangeReleasesItsMediaAndTheCorrectionReadsMinusOne) {
  const auto component = Pair(571);
  component->CalculateNxP_QTV(FluidOf(kHeavy), kT, kP, sCalcInfo, 1e-3, FluidOf(kAir));
  ASSERT_GT(component->dHeavyGasCorrection(), 1);
  double dMin = 0;
  double dMax = 0;
  component->CalculateRange(10, FluidOf(kHeavy), kT, kP, "g", sCalcInfo, FluidOf(kAir), dMin, dMax);
  EXPECT_EQ(component->dHeavyGasCorrection(), -1.0);

  SetItemAfresh(571, kMinSignal, "-50");
  const auto failing = Pair(571);
  const auto lBefore = LifeUnderComponents().size();
  EXPECT_TRUE(Failure([&] {
    failing->CalculateRange(10, FluidOf(kAir), kT, kP, "g", sCalcInfo, FluidOf(kAir), dMin, dMax,
                            FluidOf(kAir));
  }));
  EXPECT_EQ(failing->dHeavyGasCorrection(), -1.0);
  std::int32_t lAlive = 0;
  for (const auto& event : LifeSince(lBefore)) lAlive += event.starts_with("Init") ? 1 : -1;
  EXPECT_EQ(lAlive, 0);
}

TEST_F(RangeTest, APropertyTheFluidCouldNotGiveNeverEntersARange) {
  const struct {
    std::int32_t code;
    const char* missing;
    std::int32_t error;
    const char* text;
  } cases[] = {
      {521, "heat capacity", 716, "Heat capacity of SF6 could not be calculated."},
      {521, "conductivity", 716, "Thermal conductivity of SF6 could not be calculated."},
      {521, "viscosity", 716, "Viscosity of SF6 could not be calculated."},
      {575, "heat capacity", 716, "Heat capacity of SF6 could not be calculated."},
      {575, "viscosity", 716, "Viscosity of SF6 could not be calculated."},
      {573, "density", 715, "Normal density of SF6 could not be calculated."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.missing);
    FixedFluid lacking = kHeavy;
    lacking.missing = c.missing;
    const auto failure = RangeFailure(c.code, lacking, 10);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(c.error));
    EXPECT_EQ(failure->Description(), c.text);
  }
}

}  // namespace
}  // namespace KVNSensor2::testing
