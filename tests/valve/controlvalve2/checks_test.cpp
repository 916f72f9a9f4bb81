// The warnings a calculation leaves when the working point lies outside the valve's limits.

#include <cmath>

#include "tests/valve/controlvalve2/calculation_test_support.h"

namespace KVNControlValve2::testing {
namespace {

using ChecksTest = CalculationTest;

constexpr const char* kNote =
    "This warning can be ignored in case the in- and outlet pressure can be kept constant when the flow "
    "changes.";

TEST_F(ChecksTest, APressureDifferenceBelowTheMinimumWarnsWithItsReason) {
  Flow(*Valve(5), 500000, 450000, 0.0005, "g");
  EXPECT_EQ(Warnings(),
            std::vector<std::string>{std::string("1/821: Valve pressure difference (inlet-outlet = "
                                                 "<value>50000</value> <unit>Pa (d)</unit>) is less "
                                                 "than the minimum (<value>100000</value> <unit>Pa "
                                                 "(d)</unit>, 20% of valve pressure inlet). - ") +
                                     kNote});
  oDebug->ClearWarning();
  Flow(*Valve(6), 500000, 480000, -1, "g");
  const auto warnings = Warnings();
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(
      warnings.front(),
      "0/804: Valve pressure difference (inlet-outlet = <value>20000</value> <unit>Pa (d)</unit>) is less "
      "than "
      "the minimum (<value>50000</value> <unit>Pa (d)</unit>, minimum pressure difference for valve assy).");
}

TEST_F(ChecksTest, APressureDifferenceAboveTheOrificesMaximumWarnsOnce) {
  const auto valve = Valve(5);
  for (int i = 0; i < 2; ++i) Flow(*valve, 1000000, 100000, 0.0007, "g");
  EXPECT_EQ(Warnings(),
            std::vector<std::string>{
                "0/805: Valve pressure difference (inlet-outlet = <value>900000</value> <unit>Pa (d)</unit>) "
                "is higher than the maximum (<value>300000</value> <unit>Pa (d)</unit>, maximum pressure "
                "difference for orifice (diameter <value>0.0007</value> <unit>m</unit>))."});
}

TEST_F(ChecksTest, WithoutAMaximumNoDifferenceIsTooHigh) {
  Flow(*Valve(0), 10000000, 100000, 0.0005, "g");
  EXPECT_FALSE(oDebug->IsWarning(0, 805));
}

TEST_F(ChecksTest, AKvAboveTheMaximumOfAnOrificeValveWarnsBeyondHalfAPercent) {
  ChangeLookup(CopyOfValve(5, 0, 109, "T-109") + SetElement(109, "KvMax", 0, "10") +
               WithOrifice(109, 117, "0.0005", "100000"));
  const auto valve = Valve(109);
  KvOfOrifice(*valve, 300000, 200000, 0.0076 * std::sqrt(10.04), "g");
  EXPECT_FALSE(oDebug->IsWarning(0, 802));
  KvOfOrifice(*valve, 300000, 200000, 0.0076 * std::sqrt(10.06), "g");
  std::string sWarning;
  ASSERT_TRUE(oDebug->GetWarning(0, 802, sWarning));
  EXPECT_EQ(sWarning, "Kv (<value>10.06</value>) is higher than the maximum value (<value>10.05</value>)");
}

TEST_F(ChecksTest, AKvBelowTheMinimumIsLow) {
  // DM-5: Kv formula 1, so the smallest Kv is scaled by the actuator factor 0.02; DM-6 uses it as it is.
  const std::tuple<std::int32_t, double, bool> cases[] = {
      {5, std::sqrt(0.0000433 * 0.019) * 0.0076, true},
      {5, std::sqrt(0.0000433 * 0.021) * 0.0076, false},
  };
  for (const auto& [lValveCode, dOrificeM, bLow] : cases) {
    oDebug->ClearWarning();
    KvOfOrifice(*Valve(lValveCode), 300000, 200000, dOrificeM, "g");
    EXPECT_EQ(oDebug->IsWarning(1, 801), bLow) << dOrificeM;
  }
  KvOfOrifice(*Valve(6), 500000, 490000, -1, "g");  // the smallest Kv 0.0028 itself
  EXPECT_FALSE(oDebug->IsWarning(1, 801));
}

TEST_F(ChecksTest, FlowWarningsOnlyWhenTheFlowIsChecked) {
  const auto valve = Valve(5);
  KvForFlow(*valve, 300000, 200000, 10, "g");
  EXPECT_FALSE(oDebug->IsWarning(0, 806));
  EXPECT_FALSE(oDebug->IsWarning(1, 807));
}

TEST_F(ChecksTest, AFlowBelowTheSeriesMinimumOfAnOrificeValveIsTooLow) {
  fluid.sFluidPhase = "l";
  fluid.dDensityKgm3 = 800;
  const auto valve = Valve(36);
  const double dFlowKgs = Flow(*valve, 200000, 100000, 0.0001, "l");
  ASSERT_LT(dFlowKgs, valve->dMinFlowKgs());
  std::string sWarning;
  ASSERT_TRUE(oDebug->GetWarning(1, 807, sWarning));
  EXPECT_EQ(sWarning, "Flow (<value>" + automation::CStr(automation::Variant(dFlowKgs)) +
                          "</value> <unit>kg/s</unit>) is less than the minimum valve flow (<value>" +
                          automation::CStr(automation::Variant(valve->dMinFlowKgs())) +
                          "</value> <unit>kg/s</unit>)");
}

TEST_F(ChecksTest, AFlowBelowTheMinimumIsTooLowOnlyForAnOrificeValve) {
  // Copies of Q7-36 whose small liquid orifice passes less than the series minimum: the same working
  // point with the Kv from the orifice and with the valve's fixed Kv.
  fluid.sFluidPhase = "l";
  fluid.dDensityKgm3 = 800;
  ChangeLookup(CopyOfValve(36, 0, 137, "Q7-137") + SetElement(137, "FormulaKv", 1, "3") +
               SetElement(137, "KvMax", 1, "0.000173") + WithOrifice(137, 137, "0.0001", "1000000"));
  for (const auto& [lValveCode, bTooLow] : {std::pair{36, true}, std::pair{137, false}}) {
    oDebug->ClearWarning();
    const auto valve = Valve(lValveCode);
    const double dFlowKgs = Flow(*valve, 200000, 100000, 0.0001, "l");
    ASSERT_LT(dFlowKgs, valve->dMinFlowKgs()) << lValveCode;
    EXPECT_EQ(oDebug->IsWarning(1, 807), bTooLow) << lValveCode;
  }
}

TEST_F(ChecksTest, AValveThatClosesHasNoLowKv) {
  // DM-5 (Kv formula 1): an orifice at or below the smallest lets the valve close, so its Kv, far
  // below the scaled smallest Kv, is not low; the Kv of the same orifice alone is.
  const auto valve = Valve(5);
  const double dOrificeM = 0.000005;
  ASSERT_LT(std::pow(dOrificeM / 0.0076, 2), 0.0000433 * 0.02);
  Flow(*valve, 300000, 200000, dOrificeM, "g");
  EXPECT_FALSE(oDebug->IsWarning(1, 801));
  KvOfOrifice(*valve, 300000, 200000, dOrificeM, "g");
  EXPECT_TRUE(oDebug->IsWarning(1, 801));
}

TEST_F(ChecksTest, AnInletAboveTheValvesMaximumWarns) {
  Flow(*Valve(20), 1500000, 1000000, 0.001, "g");
  std::string sWarning;
  ASSERT_TRUE(oDebug->GetWarning(0, 803, sWarning));
  EXPECT_EQ(sWarning,
            "Valve pressure inlet is higher than the maximum (<value>1000000</value> <unit>Pa (a)</unit>)");
}

}  // namespace
}  // namespace KVNControlValve2::testing
