// The pressure-difference limits of a valve and the alerts for pressure ranges.

#include "tests/valve/controlvalve2/valve_test_environment.h"
#include "valve/controlvalve2/pressure_rule.h"

namespace KVNControlValve2 {

class ComponentTestAccess {
 public:
  static double GetDeltaPMin(Component& valve, double dPress1Pa, double dPressDiffPa, double dKv,
                             std::int32_t lPhaseIndex, bool& bTwentyPercentRule) {
    return valve.GetDeltaPMin(dPress1Pa, dPressDiffPa, dKv, lPhaseIndex, false, bTwentyPercentRule);
  }
};

namespace testing {
namespace {

using LimitsTest = ValveTestEnvironment;

TEST(PracticalRuleTest, TwentyPercentOfTheInletPressureOnTheChosenBasis) {
  const std::tuple<double, bool, double> cases[] = {
      {500000, false, 100000}, {500000, true, 79735}, {90000, true, 18000}, {90000, false, 18000}};
  for (const auto& [dPress1Pa, bGauge, dMinimumPa] : cases) {
    EXPECT_NEAR(TwentyPercentRule(dPress1Pa, bGauge), dMinimumPa, 1e-9) << dPress1Pa << " " << bGauge;
  }
}

TEST_F(LimitsTest, TheMaximumOfAnOrificeValveComesFromTheAdvisedOrifice) {
  constexpr const char* kSeventh =
      "0/808: The maximum pressure difference is determined using minimum orifice "
      "diameter (<value>5E-05</value> <unit>m</unit>)";
  struct Case {
    std::int32_t lValveCode;
    double dOrificeM;
    double dMaximumPa;
    double dAdvisedM;  // -1: none determined, the argument kept
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {5, 0, 2000000, 0.00005, {kSeventh}},
      {5, 0.00025, 800000, 0.0003, {}},
      {5, -1, 0, -1, {}},
      {20,
       0.002,
       200000,
       0.0012,
       {"0/809: Orifice diameter (<value>0.002</value> <unit>m</unit>) is larger than maximum allowed "
        "(<value>0.0012</value> <unit>m</unit>) for this valve assy.",
        "0/810: Cannot find an advised orifice diameter for this valve assy, so maximum allowed orifice "
        "diameter (<value>0.0012</value> <unit>m</unit>) is used for calculating maximum pressure drop."}},
      {6, 0.0005, 1000000, -1, {}},
      {0, 0.0005, 0, -1, {}},
  };
  auto application = NewApplication();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lValveCode);
    oDebug->ClearWarning();
    double dAdvisedM = -1;
    EXPECT_DOUBLE_EQ(
        application->Create(c.lValveCode, 0)->GetMaxPressureDifference(c.dOrificeM, "g", dAdvisedM),
        c.dMaximumPa);
    EXPECT_EQ(dAdvisedM, c.dAdvisedM);
    EXPECT_EQ(Warnings(), c.warnings);
  }
}

TEST_F(LimitsTest, TheValveAssemblysMinimumMovesWithTheKvOnlyForAGivenDifference) {
  auto application = NewApplication();
  const auto valve = application->Create(6, 0);  // Kv 0.0028 to 0.0174, minimum 50000 to 300000 Pa
  struct Case {
    double dPressDiffPa;
    double dKv;
    double dMinimumPa;
  };
  const Case cases[] = {
      {-1, 0.0174, 50000}, {1, 0.001, 50000},   {1, 0.0174, 300000},
      {1, 0.02, 300000},   {1, 0.0101, 175000}, {400000, 0.0101, 400000},
  };
  for (const Case& c : cases) {
    bool bTwentyPercentRule = true;
    EXPECT_NEAR(
        ComponentTestAccess::GetDeltaPMin(*valve, 500000, c.dPressDiffPa, c.dKv, 0, bTwentyPercentRule),
        c.dMinimumPa, 1e-6)
        << c.dPressDiffPa << " " << c.dKv;
    EXPECT_FALSE(bTwentyPercentRule);
  }
  bool bTwentyPercentRule = false;
  EXPECT_DOUBLE_EQ(
      ComponentTestAccess::GetDeltaPMin(*application->Create(5, 0), 500000, -1, 0, 0, bTwentyPercentRule),
      100000);
  EXPECT_TRUE(bTwentyPercentRule);
}

TEST_F(LimitsTest, EqualKvLimitsEndTheInterpolationWithDivisionByZero) {
  ChangeLookup(CopyOfValve(6, 0, 108, "T-108") + SetElement(108, "KvMin", 0, "0.01") +
               SetElement(108, "KvMax", 0, "0.01") + WithOrifice(108, 116, "0.0005", "100000"));
  const auto valve = NewApplication()->Create(108, 0);
  bool bTwentyPercentRule = false;
  const auto failure =
      Failure([&] { ComponentTestAccess::GetDeltaPMin(*valve, 500000, 1, 0.01, 0, bTwentyPercentRule); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kDivisionByZero);
  EXPECT_EQ(failure->Source(), "CompCV.GetDeltaPMin:KVNControlValve2");
}

TEST_F(LimitsTest, NoValveRaisesNoAlerts) {
  const auto valve = NewApplication()->Create(0, 0);
  bool bMin = true;
  bool bMin20 = true;
  bool bMax = true;
  double dRequired = -1;
  double dAllowed = -1;
  std::string sPhase = "g";
  valve->GetMinMaxPressureDifferenceAlerts(100000, 900000, 100000, 800000, 0, 900000, 0.001, sPhase, false,
                                           bMin, bMin20, bMax, dRequired, dAllowed);
  EXPECT_FALSE(bMin);
  EXPECT_FALSE(bMin20);
  EXPECT_FALSE(bMax);
  EXPECT_EQ(dRequired, 0);
  EXPECT_EQ(dAllowed, 0);
}

TEST_F(LimitsTest, AlertsForPressureRanges) {
  struct Case {
    const char* sCase;
    std::int32_t lValveCode;
    double dPress1LoPa, dPress1HiPa, dPress2LoPa, dPress2HiPa, dPressDiffMinPa, dPressDiffMaxPa;
    bool bMin, bMin20, bMax;
    double dRequiredPa, dAllowedPa;
  };
  const Case cases[] = {
      // DM-5 with 0.5 mm: the rule asks 40000 to 60000 Pa, the orifice allows 600000 Pa.
      {"inside", 5, 200000, 300000, 100000, 150000, 50000, 200000, false, false, false, 60000, 600000},
      {"rule broken at the low inlet", 5, 200000, 300000, 100000, 170000, 30000, 200000, false, true, false,
       40000, 600000},
      {"range above the orifice", 5, 200000, 700000, 100000, 150000, 50000, 600000, false, false, true,
       140000, 600000},
      // DM-6 (assembly minimum 50000 Pa, maximum 1000000 Pa).
      {"below the assembly's minimum", 6, 200000, 300000, 160000, 180000, 20000, 140000, true, false, false,
       50000, 1000000},
      {"maximum of the range above the allowed", 6, 200000, 300000, 100000, 150000, 50000, 1200000, false,
       false, true, 150000, 1000000},
  };
  auto application = NewApplication();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sCase);
    bool bMin = false;
    bool bMin20 = false;
    bool bMax = false;
    double dRequired = 0;
    double dAllowed = 0;
    std::string sPhase = "g";
    application->Create(c.lValveCode, 0)
        ->GetMinMaxPressureDifferenceAlerts(c.dPress1LoPa, c.dPress1HiPa, c.dPress2LoPa, c.dPress2HiPa,
                                            c.dPressDiffMinPa, c.dPressDiffMaxPa, 0.0005, sPhase, false, bMin,
                                            bMin20, bMax, dRequired, dAllowed);
    EXPECT_EQ(bMin, c.bMin);
    EXPECT_EQ(bMin20, c.bMin20);
    EXPECT_EQ(bMax, c.bMax);
    EXPECT_NEAR(dRequired, c.dRequiredPa, 1e-6);
    EXPECT_NEAR(dAllowed, c.dAllowedPa, 1e-6);
  }
}

}  // namespace
}  // namespace testing
}  // namespace KVNControlValve2
