// Calculations over the corners of temperature and pressure intervals.

#include <algorithm>
#include <cmath>

#include "tests/valve/controlvalve2/calculation_test_support.h"

namespace KVNControlValve2::testing {
namespace {

class RangesTest : public CalculationTest {
 protected:
  struct Intervals {
    double dTempLoK = kTempK;
    double dTempHiK = kTempK;
    double dPress1LoPa;
    double dPress1HiPa;
    double dPress2LoPa;
    double dPress2HiPa;
    double dPressDiffMinPa = 0;
    double dPressDiffMaxPa = 0;
  };

  bool FlowRange(Component& valve, const Intervals& in, double dOrificeM, double& dMinFlowKgs,
                 double& dMaxFlowKgs, std::string sPhase = "g") {
    return valve.CalculateFlowRange(in.dTempLoK, in.dTempHiK, in.dPress1LoPa, in.dPress1HiPa, in.dPress2LoPa,
                                    in.dPress2HiPa, in.dPressDiffMinPa, in.dPressDiffMaxPa, dOrificeM, sPhase,
                                    sCalcInfo, fluid, false, &dMinFlowKgs, &dMaxFlowKgs);
  }
  double KvRange(Component& valve, const Intervals& in, double dFlowKgs, std::string sPhase = "g") {
    return valve.CalculateKvUsingFlowRange(in.dTempLoK, in.dTempHiK, in.dPress1LoPa, in.dPress1HiPa,
                                           in.dPress2LoPa, in.dPress2HiPa, in.dPressDiffMinPa,
                                           in.dPressDiffMaxPa, dFlowKgs, sPhase, sCalcInfo, fluid);
  }
  double OrificeRange(Component& valve, const Intervals& in, double dFlowKgs, std::string sPhase = "g") {
    return valve.CalculateOrificeRange(in.dTempLoK, in.dTempHiK, in.dPress1LoPa, in.dPress1HiPa,
                                       in.dPress2LoPa, in.dPress2HiPa, in.dPressDiffMinPa, in.dPressDiffMaxPa,
                                       dFlowKgs, sPhase, sCalcInfo, fluid);
  }

  // The held warnings of a number, their texts in the order they came.
  std::vector<std::string> WarningsNumbered(std::int32_t lNumber) const {
    std::vector<std::string> texts;
    const std::string sPrefix = "/" + std::to_string(lNumber) + ": ";
    for (const std::string& warning : Warnings()) {
      const auto at = warning.find(sPrefix);
      if (at != std::string::npos && at <= 1) texts.push_back(warning.substr(at + sPrefix.size()));
    }
    return texts;
  }
};

// The pressure difference a warning below the minimum names.
std::string DifferenceOf(const std::string& sWarning) {
  const std::string sStart = "(inlet-outlet = <value>";
  const auto at = sWarning.find(sStart) + sStart.size();
  return sWarning.substr(at, sWarning.find('<', at) - at);
}

TEST_F(RangesTest, EqualEndsMakeOneCornerWithoutTheFitTest) {
  const auto valve = Valve(5);
  const Intervals one{.dPress1LoPa = 300000,
                      .dPress1HiPa = 300000,
                      .dPress2LoPa = 200000,
                      .dPress2HiPa = 200000 + 2e-9,
                      .dPressDiffMinPa = 500000,
                      .dPressDiffMaxPa = 500000};
  double dMinFlowKgs = 0;
  double dMaxFlowKgs = 0;
  EXPECT_TRUE(FlowRange(*valve, one, 0.0005, dMinFlowKgs, dMaxFlowKgs));
  EXPECT_EQ(fluid.calls.size(), 1U);
  const double dFlowKgs = Flow(*valve, 300000, 200000, 0.0005, "g");
  EXPECT_DOUBLE_EQ(dMinFlowKgs, 0.02 * dFlowKgs);
  EXPECT_DOUBLE_EQ(dMaxFlowKgs, 1.1 * dFlowKgs);
}

TEST_F(RangesTest, OpenIntervalsMakeEightCornersInOrder) {
  // A liquid's density is asked at each corner's temperature and inlet; every difference lies below
  // DM-5's 20% minimum, so each corner's inlet and outlet show in a warning.
  fluid.sFluidPhase = "l";
  fluid.dDensityKgm3 = 998;
  const auto valve = Valve(5);
  const Intervals open{.dTempLoK = 280,
                       .dTempHiK = 300,
                       .dPress1LoPa = 500000,
                       .dPress1HiPa = 510000,
                       .dPress2LoPa = 470000,
                       .dPress2HiPa = 475000,
                       .dPressDiffMaxPa = 40000};
  double dMinFlowKgs = 0;
  double dMaxFlowKgs = 0;
  FlowRange(*valve, open, 0.0003, dMinFlowKgs, dMaxFlowKgs, "l");
  std::vector<std::pair<double, double>> densityConditions;
  for (const auto& call : fluid.calls) {
    if (call.sProperty == "density") densityConditions.emplace_back(call.dTempK, call.dPressPa);
  }
  EXPECT_EQ(densityConditions, (std::vector<std::pair<double, double>>{{280, 500000},
                                                                       {280, 500000},
                                                                       {280, 510000},
                                                                       {280, 510000},
                                                                       {300, 500000},
                                                                       {300, 500000},
                                                                       {300, 510000},
                                                                       {300, 510000}}));
  std::vector<std::string> differences;
  for (const std::string& sWarning : WarningsNumbered(821)) differences.push_back(DifferenceOf(sWarning));
  EXPECT_EQ(differences, (std::vector<std::string>{"30000", "25000", "40000", "35000"}));
}

TEST_F(RangesTest, TheOutletOfACornerKeepsTheDifferenceWithinItsLimits) {
  // Corners (300000, 100000) and (300000, 200000) as they are; (500000, 100000) moves to 200000.
  const auto valve = Valve(5);
  const Intervals in{.dPress1LoPa = 300000,
                     .dPress1HiPa = 500000,
                     .dPress2LoPa = 100000,
                     .dPress2HiPa = 200000,
                     .dPressDiffMinPa = 50000,
                     .dPressDiffMaxPa = 300000};
  double dMinFlowKgs = 0;
  double dMaxFlowKgs = 0;
  ASSERT_NO_THROW(FlowRange(*valve, in, 0.0005, dMinFlowKgs, dMaxFlowKgs));
  double dExpectedMinKgs = 0;
  double dExpectedMaxKgs = 1e99;
  for (const auto& [dPress1Pa, dPress2Pa] :
       {std::pair{300000.0, 100000.0}, std::pair{300000.0, 200000.0}, std::pair{500000.0, 200000.0}}) {
    Flow(*valve, dPress1Pa, dPress2Pa, 0.0005, "g", true);
    dExpectedMinKgs = std::max(dExpectedMinKgs, valve->dMinFlowKgs());
    dExpectedMaxKgs = std::min(dExpectedMaxKgs, valve->dMaxFlowKgs());
  }
  EXPECT_DOUBLE_EQ(dMinFlowKgs, dExpectedMinKgs);
  EXPECT_DOUBLE_EQ(dMaxFlowKgs, dExpectedMaxKgs);
}

TEST_F(RangesTest, DifferenceLimitsThePressureIntervalsCannotReachAreRefused) {
  const Intervals in{.dPress1LoPa = 300000,
                     .dPress1HiPa = 500000,
                     .dPress2LoPa = 100000,
                     .dPress2HiPa = 200000,
                     .dPressDiffMinPa = 50000,
                     .dPressDiffMaxPa = 500000};
  double dMinFlowKgs = 42;
  double dMaxFlowKgs = 42;
  const auto failure = Failure([&] { FlowRange(*Valve(5), in, 0.0005, dMinFlowKgs, dMaxFlowKgs); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(823));
  EXPECT_EQ(failure->Description(),
            "Minimum and/or maximum pressure difference doesn't fit to pressure ranges.");
  EXPECT_EQ(dMinFlowKgs, 42);
  EXPECT_EQ(dMaxFlowKgs, 42);
  EXPECT_TRUE(FlowRange(*Valve(0), in, 0.0005, dMinFlowKgs, dMaxFlowKgs));  // "No valve"
}

TEST_F(RangesTest, AnErrorAtACornerEndsTheRangeAndWritesNothing) {
  const auto valve = Valve(5);
  const Intervals in{
      .dPress1LoPa = 300000, .dPress1HiPa = 200000, .dPress2LoPa = 250000, .dPress2HiPa = 250000};
  double dMinFlowKgs = 42;
  double dMaxFlowKgs = 42;
  const auto failure = Failure([&] { FlowRange(*valve, in, 0.0005, dMinFlowKgs, dMaxFlowKgs); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(807));
  EXPECT_EQ(
      failure->Source(),
      "CompCV.CalculateFlowRange:CompCV.CalculateXRange:CompCV.CalculateFlow:CompCV.InitializeCalculation:"
      "CompCV.CheckPressures:KVNControlValve2");
  EXPECT_EQ(dMinFlowKgs, 42);
  EXPECT_EQ(dMaxFlowKgs, 42);
  // The failed corner had started afresh.
  EXPECT_EQ(valve->dMaxFlowKgs(), -1);
}

TEST_F(RangesTest, CornersWithoutACommonFlowGiveNoRange) {
  // The critical flow at a hundred times the inlet is more than 55 times (1.1 / 0.02) that at 200000.
  const auto valve = Valve(5);
  const Intervals in{
      .dPress1LoPa = 200000, .dPress1HiPa = 20000000, .dPress2LoPa = 100000, .dPress2HiPa = 100000};
  double dMinFlowKgs = 0;
  double dMaxFlowKgs = 0;
  EXPECT_FALSE(FlowRange(*valve, in, 0.0005, dMinFlowKgs, dMaxFlowKgs));
  const double c = std::pow(0.0005 / 0.0076, 2) / 3600 * std::sqrt(fluid.dDensityKgm3 / kTempK);
  EXPECT_NEAR(dMinFlowKgs, 0.02 * c * 0.00257 * 20000000, 1e-12 * dMinFlowKgs);
  EXPECT_NEAR(dMaxFlowKgs, 1.1 * c * 0.00514 * 100000, 1e-12 * dMaxFlowKgs);
  EXPECT_EQ(valve->dMinFlowKgs(), dMinFlowKgs);
  EXPECT_EQ(valve->dMaxFlowKgs(), dMaxFlowKgs);
  EXPECT_EQ(WarningsNumbered(822),
            std::vector<std::string>{"Cannot calculate valve flow range (no overlap using all condition "
                                     "possibilities, in- or decrease the minimum and/or maximum temperature "
                                     "and/or pressure difference)."});
  EXPECT_TRUE(oDebug->IsWarning(0, 822));
}

TEST_F(RangesTest, TheKvAndOrificeRangesGiveTheLargestAnyCornerNeeds) {
  const auto valve = Valve(5);
  const Intervals in{.dTempLoK = 280,
                     .dTempHiK = 300,
                     .dPress1LoPa = 300000,
                     .dPress1HiPa = 400000,
                     .dPress2LoPa = 200000,
                     .dPress2HiPa = 250000,
                     .dPressDiffMaxPa = 200000};
  double dLargestKv = 0;
  for (const double dTempK : {280.0, 300.0}) {
    for (const double dPress1Pa : {300000.0, 400000.0}) {
      for (const double dPress2Pa : {200000.0, 250000.0}) {
        std::string sPhase = "g";
        dLargestKv = std::max(dLargestKv, valve->CalculateKvUsingFlow(dTempK, dPress1Pa, dPress2Pa, 0.0001,
                                                                      sPhase, sCalcInfo, fluid));
      }
    }
  }
  EXPECT_DOUBLE_EQ(KvRange(*valve, in, 0.0001), dLargestKv);
  EXPECT_EQ(valve->dMinFlowKgs(), 0);
  EXPECT_EQ(valve->dMaxFlowKgs(), 0);
  EXPECT_NEAR(OrificeRange(*valve, in, 0.0001), 0.0076 * std::sqrt(dLargestKv), 1e-12);
  EXPECT_EQ(valve->dKv(), 0);
}

}  // namespace
}  // namespace KVNControlValve2::testing
