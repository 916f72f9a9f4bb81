// What every calculation checks first, and the fluid properties it takes for the valve's formula.

#include "tests/valve/controlvalve2/calculation_test_support.h"

namespace KVNControlValve2::testing {
namespace {

using FrameTest = CalculationTest;

TEST_F(FrameTest, InputsNoCalculationCanUseAreRefusedInOrder) {
  struct Case {
    const char* sCase;
    std::function<void(Component&)> call;
    std::int32_t lError;
    std::string sText;
  };
  const Case cases[] = {
      {"no inlet pressure", [&](Component& v) { Flow(v, -1, 100000, 0.0005); }, 802,
       "Unknown valve calculation"},
      {"no temperature",
       [&](Component& v) {
         std::string sPhase;
         v.CalculateFlow(0, 200000, 100000, 0.0005, sPhase, sCalcInfo, fluid);
       },
       803, "Temperature is equal or less than <value>0</value> <unit>K</unit>"},
      {"negative flow", [&](Component& v) { KvForFlow(v, 200000, 100000, -2); }, 804,
       "Flow is less than <value>0</value> <unit>kg/s</unit>"},
      {"negative inlet", [&](Component& v) { Flow(v, -0.05, 100000, 0.0005); }, 805,
       "Valve inlet pressure cannot be equal or less than <value>0</value> <unit>Pa (a)</unit>"},
      {"negative outlet", [&](Component& v) { Flow(v, 200000, -0.05, 0.0005); }, 806,
       "Valve outlet pressure cannot be equal or less than <value>0</value> <unit>Pa (a)</unit>"},
      {"equal pressures", [&](Component& v) { Flow(v, 200000, 200000, 0.0005); }, 807,
       "Valve pressure difference (inlet-outlet = <value>0</value> <unit>Pa (d)</unit>) cannot be equal or "
       "less "
       "than <value>0</value> <unit>Pa (d)</unit>"},
      {"inlet 2e-9 Pa above", [&](Component& v) { Flow(v, 100000 + 2e-9, 100000, 0.0005); }, 807,
       "Valve pressure difference (inlet-outlet = <value>0</value> <unit>Pa (d)</unit>) cannot be equal or "
       "less "
       "than <value>0</value> <unit>Pa (d)</unit>"},
  };
  const auto valve = Valve(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sCase);
    sCalcInfo = "QQQQQQQQ";
    const auto failure = Failure([&] { c.call(*valve); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(c.lError));
    EXPECT_EQ(failure->Description(), c.sText);
    EXPECT_EQ(valve->dMinFlowKgs(), -1);
  }
  const auto failure = Failure([&] { Flow(*valve, -1, 100000, 0.0005); });
  EXPECT_EQ(failure->Number(), static_cast<std::int32_t>(0x80040322));
  EXPECT_EQ(failure->Source(), "CompCV.CalculateFlow:CompCV.InitializeCalculation:KVNControlValve2");
}

TEST_F(FrameTest, BorderInputsPass) {
  const auto valve = Valve(5);
  std::string sPhase;
  EXPECT_NO_THROW(valve->CalculateFlow(1e-6, 200000, 100000, 0.0005, sPhase, sCalcInfo, fluid));
  EXPECT_NO_THROW(KvForFlow(*valve, 200000, 100000, -1));
  EXPECT_NO_THROW(KvForFlow(*valve, 200000, 100000, 0));
  EXPECT_NO_THROW(Flow(*Valve(0), 200000, 200000, 0.0005));
}

TEST_F(FrameTest, AnInletPressureBelowAFloorReachesTheFluidStepAsTheFloor) {
  KvForFlow(*Valve(5), 0.05, -1, 0.001);
  ASSERT_FALSE(fluid.calls.empty());
  EXPECT_EQ(fluid.calls.front().sProperty, "phase");
  EXPECT_EQ(fluid.calls.front().dPressPa, 0.1);
}

TEST_F(FrameTest, ALiquidsPropertiesAreTakenAtTheInletOrElseAboveTheOutlet) {
  const auto valve = Valve(5);
  KvForFlow(*valve, 300000, 100000, 0.001, "l");
  ASSERT_EQ(fluid.calls.size(), 2u);
  EXPECT_EQ(fluid.calls[0].dPressPa, 300000);
  fluid.calls.clear();
  KvForFlow(*valve, -1, 100000, 0.001, "l");
  ASSERT_EQ(fluid.calls.size(), 2u);
  EXPECT_EQ(fluid.calls[0].sProperty, "density");
  EXPECT_DOUBLE_EQ(fluid.calls[0].dPressPa, 110000);
  EXPECT_EQ(fluid.calls[1].sProperty, "viscosity");
  EXPECT_DOUBLE_EQ(fluid.calls[1].dPressPa, 110000);
  EXPECT_EQ(sCalcInfo, "QQSQSQQQ");
}

TEST_F(FrameTest, ALiquidWithoutAnyPressureHasNoDensity) {
  ChangeLookup(SetElement(0, "FormulaFlow", 1, "2"));
  const auto failure = Failure([&] { KvForFlow(*Valve(0), -5, -3, 0.001, "l"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(810));
  EXPECT_EQ(failure->Description(), "Invalid pressure for density calculation");
  EXPECT_TRUE(fluid.calls.empty());
}

TEST_F(FrameTest, AFluidOfAPhaseTheValveIsNotMadeForIsRefused) {
  struct Case {
    std::int32_t lValveCode;
    std::string sPhase;
    std::string sFluidPhase;
    std::string sText;
  };
  const Case cases[] = {
      {6, "sl", "l", "Phase of Custom (l) does not match with phase of valve DM-6 (g)."},
      {36, "", "g", "Phase of Custom (g) at actual conditions does not match with phase of valve Q7-36 (l)."},
      {6, "g", "l", "Phase of Custom (l) at normal conditions does not match with phase of valve DM-6 (g)."},
      {5, "Mixed", "g", "Phase of Custom (Mixed) does not match with phase of valve DM-5 (gl)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sText);
    fluid.sFluidPhase = c.sFluidPhase;
    const auto failure = Failure([&] { Flow(*Valve(c.lValveCode), 300000, 200000, 0.0003, c.sPhase); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(808));
    EXPECT_EQ(failure->Description(), c.sText);
  }
}

TEST_F(FrameTest, APropertyTheFluidCannotGiveEndsTheCalculation) {
  struct Case {
    std::string sPhase;
    double dDensityKgm3;
    double dViscosityPas;
    std::int32_t lError;  // 0: none
    std::string sText;
  };
  const Case cases[] = {
      {"g", -1, 0.001, 809, "Normal density of Custom could not be calculated."},
      {"l", -1, 0.001, 811, "Density of Custom could not be calculated."},
      {"l", 1000, -1, 812, "Viscosity of Custom could not be calculated."},
      {"g", -2e-9, 0.001, 0, ""},
      {"l", 1000, -2e-9, 0, ""},
  };
  const auto valve = Valve(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sText);
    fluid.sFluidPhase = c.sPhase;
    fluid.dDensityKgm3 = c.dDensityKgm3;
    fluid.dViscosityPas = c.dViscosityPas;
    const auto failure = Failure([&] { KvOfOrifice(*valve, 300000, 200000, 0.0003, c.sPhase); });
    if (c.lError == 0) {
      EXPECT_FALSE(failure);
      continue;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(c.lError));
    EXPECT_EQ(failure->Description(), c.sText);
  }
}

TEST_F(FrameTest, OnlyAPhaseWarningFromBeforeTheNormalDensitySurvivesIt) {
  const auto valve = Valve(5);
  fluid.oWarnAtNormal = oDebug;
  Flow(*valve, 300000, 200000, 0.0003, "g");
  EXPECT_FALSE(oDebug->IsWarning(1, 614));
  oDebug->AddWarning(1, 614, "held before");
  Flow(*valve, 300000, 200000, 0.0003, "g");
  EXPECT_TRUE(oDebug->IsWarning(1, 614));
}

}  // namespace
}  // namespace KVNControlValve2::testing
