// The fit of the measured restriction against models whose answer is known: the bypass of a
// thermal sensor with laminar-flow elements (which the fit finds again), and models that never
// settle, fail, or hold a curvature of their own.
#include "conversion/measured_restriction_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "automation/runtime_error.h"

namespace KVNMultiFluidDLL {
namespace {

constexpr const char* kUnable = "Unable to determine measured restriction.";

// A thermal sensor beside N laminar-flow elements: the sensor flow Qs of a total flow Q splits
// as Q = Qs + N x with Qs = R1 x (1 + (R2 + R3 N^2) x / viscosity); the signal is
// S0 cp Qs (1 - cp Qs (S1 / conductivity + S2)) in mV. Air-like properties.
class BypassSensor : public RestrictionFitModel {
 public:
  double dS0() const override { return dS0_; }
  void dS0(double dValue) override { dS0_ = dValue; }
  std::string SignalV(double dFlowKgs, double dRestriction, double& dSignalV) override {
    adAsked.push_back(dRestriction);
    const double n = dRestriction;
    const double a = (kR2 + kR3 * n * n) / kViscosity;
    const double x = (std::sqrt((n + kR1) * (n + kR1) + 4 * dFlowKgs * kR1 * a) - (n + kR1)) / (2 * kR1 * a);
    const double dSensorKgs = dFlowKgs - n * x;
    const double cpQ = kHeatCap * dSensorKgs;
    dSignalV = dS0_ * cpQ * (1 - cpQ * (kS1 / kConductivity + kS2)) / 1000;
    return sFailure;
  }

  static constexpr double kR1 = 0.71, kR2 = 12, kR3 = -1e-9, kViscosity = 1.8e-5;
  static constexpr double kHeatCap = 1006.5, kConductivity = 0.02587, kS1 = 0.03, kS2 = 0.5;
  double dS0_ = 2300;
  std::string sFailure;
  std::vector<double> adAsked;
};

// Five points up to 1e-6 kg/s, whose signals the sensor gives at a restriction value.
std::vector<RestrictionFitPoint> TableOf(BypassSensor& sensor, double dRestriction) {
  std::vector<RestrictionFitPoint> points;
  for (int k = 0; k <= 4; ++k) {
    const double dFlowKgs = 1e-6 * k / 4;
    double dSignalV = 0;
    sensor.SignalV(dFlowKgs, dRestriction, dSignalV);
    points.push_back({dFlowKgs, dSignalV});
  }
  sensor.adAsked.clear();
  return points;
}

class RestrictionFit : public ::testing::Test {
 protected:
  RestrictionFitResult Fit(RestrictionFitModel& model, const std::vector<RestrictionFitPoint>& points,
                           double dStart, const std::string& sError = {}) {
    MeasuredRestrictionFit fit(
        model, [](const automation::RuntimeError& failure) { return "failed: " + failure.Description(); },
        [this](const std::string& sLine) { lines.push_back(sLine); });
    return fit.Run(points, dStart, sError);
  }
  std::vector<std::string> lines;
};

TEST_F(RestrictionFit, FindsTheRestrictionATableWasMadeWith) {
  BypassSensor sensor;
  const auto points = TableOf(sensor, 4.6);
  sensor.dS0_ = 2000;
  const auto result = Fit(sensor, points, 4);
  EXPECT_EQ(result.sError, "");
  EXPECT_EQ(result.sWarning, "");
  EXPECT_NEAR(result.dRestriction, 4.6, 1e-4 * 4.6);
  EXPECT_LT(result.lOuterPasses, MeasuredRestrictionFit::kMaxOuterPasses);
  // The sensor constant is the one the fit started with.
  EXPECT_EQ(sensor.dS0(), 2000);
  EXPECT_TRUE(lines.front().starts_with("SetMeasuredRestriction: Optimized sensor constant S0: "));
  EXPECT_TRUE(lines.front().ends_with("  Current measured restriction: 4 in iteration 0"));
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(result.lOuterPasses));
}

TEST_F(RestrictionFit, AModelThatAlreadyMatchesKeepsItsRestrictionAfterOnePass) {
  BypassSensor sensor;
  const auto points = TableOf(sensor, 4.6);
  const auto result = Fit(sensor, points, 4.6);
  EXPECT_EQ(result.sError, "");
  EXPECT_EQ(result.dRestriction, 4.6);
  EXPECT_EQ(result.lOuterPasses, 1);
  EXPECT_EQ(lines, std::vector<std::string>{"SetMeasuredRestriction: Optimized sensor constant S0: 2300  "
                                            "Current measured restriction: 4.6 in iteration 0"});
}

TEST_F(RestrictionFit, AModelFailureEndsTheFitWithItsTextAndTheOldSensorConstant) {
  BypassSensor sensor;
  const auto points = TableOf(sensor, 4.6);
  sensor.sFailure = "Sensor: the fluid is not set.";
  const auto result = Fit(sensor, points, 4);
  EXPECT_EQ(result.sError, "Sensor: the fluid is not set.");
  EXPECT_EQ(result.sWarning, "");
  EXPECT_EQ(result.dRestriction, 4);
  EXPECT_EQ(result.lOuterPasses, 1);
  EXPECT_EQ(sensor.dS0(), 2300);
  EXPECT_EQ(lines, std::vector<std::string>{"SetMeasuredRestriction: Optimized sensor constant S0: -1  "
                                            "Current measured restriction: 4 in iteration 0"});
}

TEST_F(RestrictionFit, AnErrorTheCallerHoldsLeavesTheModelUnasked) {
  BypassSensor sensor;
  const auto points = TableOf(sensor, 4.6);
  const auto result = Fit(sensor, points, 4, "the table did not convert");
  EXPECT_EQ(result.sError, "the table did not convert");
  EXPECT_EQ(result.dRestriction, 4);
  EXPECT_EQ(result.lOuterPasses, 1);
  EXPECT_TRUE(sensor.adAsked.empty());
  EXPECT_EQ(sensor.dS0(), 2300);
}

// A sensor whose curvature is its own, c Q^2 beside S0 Q, whatever the restriction: the ratio of
// the curvatures never changes.
class OwnCurvature : public RestrictionFitModel {
 public:
  double dS0() const override { return dS0_; }
  void dS0(double dValue) override {
    dS0_ = dValue;
    dCurvature *= dDriftPerScaling;
  }
  std::string SignalV(double dFlowKgs, double dRestriction, double& dSignalV) override {
    adAsked.push_back(dRestriction);
    dSignalV = dS0_ * dFlowKgs + dCurvature * dFlowKgs * dFlowKgs / (bFollowsRestriction ? dRestriction : 1);
    return {};
  }
  double dS0_ = 1;
  double dCurvature = 2;
  double dDriftPerScaling = 1;
  bool bFollowsRestriction = false;
  std::vector<double> adAsked;
};

// Measured: Q + Q^2.
std::vector<RestrictionFitPoint> Parabola() { return {{0, 0}, {1, 2}, {2, 6}, {3, 12}}; }

TEST_F(RestrictionFit, EveryThirdPassBelow500AveragesInsteadOfScaling) {
  OwnCurvature model;
  const auto result = Fit(model, Parabola(), 1);
  // Per pass the four points are asked at one value; the first value is the top point's scaling.
  std::vector<double> adPerPass;
  for (std::size_t i = 1; i < model.adAsked.size() && adPerPass.size() < 7; i += 4) {
    adPerPass.push_back(model.adAsked[i]);
  }
  const std::vector<double> adExpected{1, 2, 4, 3, 6, 12, 9};
  ASSERT_EQ(adPerPass.size(), adExpected.size());
  for (std::size_t i = 0; i < adExpected.size(); ++i) EXPECT_NEAR(adPerPass[i], adExpected[i], 1e-9) << i;
  // It never converges: 1001 passes, then the warning.
  EXPECT_EQ(model.adAsked.size(), 1 + 1001 * 4);
  EXPECT_EQ(result.sWarning, kUnable);
  EXPECT_EQ(result.sError, "");
  EXPECT_EQ(result.lOuterPasses, 1);
}

TEST_F(RestrictionFit, ARestrictionThatStillMovesAfter25OuterPassesIsNotDetermined) {
  // Each scaling of S0 makes the model more curved, so each outer pass settles elsewhere.
  OwnCurvature model;
  model.bFollowsRestriction = true;
  model.dDriftPerScaling = 1.01;
  const auto result = Fit(model, Parabola(), 2);
  EXPECT_EQ(result.lOuterPasses, MeasuredRestrictionFit::kMaxOuterPasses);
  EXPECT_EQ(result.sWarning, kUnable);
  EXPECT_EQ(result.sError, "");
  EXPECT_EQ(model.dS0(), 1);
}

TEST_F(RestrictionFit, AStraightTableFailsAtTheCurvatureRatioAndRunsToItsLimit) {
  OwnCurvature model;
  const std::vector<RestrictionFitPoint> straight{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  const auto result = Fit(model, straight, 1);
  EXPECT_EQ(result.sError, "failed: " + automation::StandardDescription(automation::error::kDivisionByZero));
  EXPECT_EQ(result.sWarning, kUnable);
  // No model evaluation after the failure.
  EXPECT_EQ(model.adAsked.size(), 1u + 4u);
}

}  // namespace
}  // namespace KVNMultiFluidDLL
