// The orifice a flow needs, by the valve's Kv formula, and the orifice advised for it.

#include <cmath>

#include "tests/valve/controlvalve2/calculation_test_support.h"

namespace KVNControlValve2::testing {
namespace {

using SizingTest = CalculationTest;

TEST_F(SizingTest, AnOrificeValveNeedsTheDiameterOfItsKvAndIsAdvisedTheNextListedOrifice) {
  // DM-5 lists 0.05, 0.1, 0.2, 0.3, 0.5, 0.7 and 1 mm for gases.
  struct Case {
    double dOrificeM;
    double dAdvisedM;
  };
  const Case cases[] = {{0.0152, 0.001},
                        {0.0003 - 5e-9, 0.0003},
                        {0.0003 + 5e-9, 0.0003},
                        {0.0003 + 2e-8, 0.0005},
                        {0.00004, 0.00005}};
  const auto valve = Valve(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dOrificeM);
    Flow(*valve, 300000, 200000, c.dAdvisedM, "g");
    const double dAdvisedMinKgs = valve->dMinFlowKgs();
    const double dAdvisedMaxKgs = valve->dMaxFlowKgs();
    const double dFlowKgs = Flow(*valve, 300000, 200000, c.dOrificeM, "g");
    EXPECT_NEAR(Orifice(*valve, 300000, 200000, dFlowKgs, "g"), c.dOrificeM, 1e-9 * c.dOrificeM);
    EXPECT_EQ(valve->dAdvisedOrificeM(), c.dAdvisedM);
    // The Kv the flow needs, not the advised orifice's; the flow range is the advised orifice's.
    EXPECT_NEAR(valve->dKv(), OrificeKv(c.dOrificeM), 1e-9 * OrificeKv(c.dOrificeM));
    EXPECT_DOUBLE_EQ(valve->dMinFlowKgs(), dAdvisedMinKgs);
    EXPECT_DOUBLE_EQ(valve->dMaxFlowKgs(), dAdvisedMaxKgs);
  }
}

TEST_F(SizingTest, AValveWithoutOrificeNeedsNoneAndIsAdvisedItsSmallest) {
  const auto valve = Valve(20);  // BV-20: Kv formula 4, orifices 0.8 and 1.2 mm
  EXPECT_EQ(Orifice(*valve, 300000, 200000, 0.001, "g"), -2);
  EXPECT_EQ(valve->dAdvisedOrificeM(), 0.0008);
  EXPECT_GT(valve->dKv(), 0);
}

TEST_F(SizingTest, AValveWithItsOwnKvNeedsItsLargestOrificeAndLimitsTheKvOfItsFlowRange) {
  // DM-6: Kv formula 2 between 0.0028 and 0.0174, largest orifice 1 mm; flow formula 3 (gas) with the
  // actuator range of its Kv formula: the flow of the smallest Kv up to that of the Kv used.
  const auto valve = Valve(6);
  const double dPress1Pa = 500000;
  const double dPress2Pa = 400000;
  const double dKvPerKgs = KvForFlow(*valve, dPress1Pa, dPress2Pa, 1, "g");
  for (const auto& [dKv, dLimitedKv] :
       {std::pair{0.0348, 0.0174}, std::pair{0.001, 0.0028}, std::pair{0.01, 0.01}}) {
    SCOPED_TRACE(dKv);
    const double dFlowKgs = dKv / dKvPerKgs;
    EXPECT_EQ(Orifice(*valve, dPress1Pa, dPress2Pa, dFlowKgs, "g"), 0.001);
    EXPECT_EQ(valve->dAdvisedOrificeM(), 0.001);
    EXPECT_NEAR(valve->dKv(), dKv, 1e-12);
    EXPECT_NEAR(valve->dMaxFlowKgs(), dLimitedKv / dKvPerKgs, 1e-9 * dLimitedKv / dKvPerKgs);
  }
  EXPECT_EQ(Orifice(*Valve(9), 900000, 150000, 0.0001, "g"), 0.0009);  // PV-9: Kv formula 3
}

TEST_F(SizingTest, AnUnknownKvFormulaHasNoOrifice) {
  ChangeLookup(CopyOfValve(5, 0, 110, "T-110") + SetElement(110, "FormulaKv", 0, "5") +
               WithOrifice(110, 120, "0.0005", "100000") + CopyOfValve(5, 0, 111, "T-111") +
               SetElement(111, "FormulaKv", 0, "0") + WithOrifice(111, 121, "0.0005", "100000"));
  for (const auto& [lValveCode, sText] :
       {std::pair{110, "Unknown Kv formula: 5"}, std::pair{111, "Unknown Kv formula: 0"}}) {
    const auto valve = Valve(lValveCode);
    const auto failure = Failure([&] { Orifice(*valve, 300000, 200000, 0.001, "g"); });
    ASSERT_TRUE(failure) << lValveCode;
    EXPECT_EQ(failure->Number(), UserError(817));
    EXPECT_EQ(failure->Description(), sText);
    EXPECT_EQ(valve->dAdvisedOrificeM(), -1);
    EXPECT_NEAR(valve->dKv(), KvForFlow(*valve, 300000, 200000, 0.001, "g"), 1e-15);
  }
}

TEST_F(SizingTest, AnOrificeValveWithoutAKvForTheFlowHasNoOrifice) {
  // No flow formula for gases: the Kv for the flow is -1, which has no diameter.
  ChangeLookup(CopyOfValve(5, 0, 112, "T-112") + SetElement(112, "FormulaFlow", 0, "0") +
               WithOrifice(112, 122, "0.0005", "100000"));
  const auto valve = Valve(112);
  const auto failure = Failure([&] { Orifice(*valve, 300000, 200000, 0.001, "g"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), 5);
  EXPECT_EQ(failure->Source(), "CompCV.CalculateOrifice:CompCV.CalcOrifice:KVNControlValve2");
  EXPECT_EQ(valve->dAdvisedOrificeM(), -1);
}

TEST_F(SizingTest, TheChecksRunWithTheFlowCheckOn) {
  // Far more flow than DM-5's largest orifice passes: the orifice and the flow are too large.
  const auto valve = Valve(5);
  const double dFlowKgs = Flow(*valve, 300000, 200000, 0.002, "g");
  Orifice(*valve, 300000, 200000, dFlowKgs, "g");
  EXPECT_TRUE(oDebug->IsWarning(0, 802));
  EXPECT_TRUE(oDebug->IsWarning(0, 806));
}

}  // namespace
}  // namespace KVNControlValve2::testing
