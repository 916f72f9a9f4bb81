// The flow and Kv equations of the valve's formula codes, the valve flow range and the result fields.

#include <cmath>

#include "tests/valve/controlvalve2/calculation_test_support.h"

namespace KVNControlValve2::testing {
namespace {

using FormulasTest = CalculationTest;

TEST_F(FormulasTest, GasFlowIsSubcriticalUpToHalfTheInletPressureAndMeetsTheCriticalThere) {
  const auto valve = Valve(5);
  const double c = OrificeKv(0.0005) / 3600 * std::sqrt(fluid.dDensityKgm3 / kTempK);
  const double dSubcritical = Flow(*valve, 200000, 100000, 0.0005, "g");
  EXPECT_NEAR(dSubcritical, c * 0.00514 * std::sqrt(1e10), 1e-15);
  const double dCritical = Flow(*valve, 200000, 99999, 0.0005, "g");
  EXPECT_NEAR(dCritical, c * 0.00257 * 200000, 1e-15);
  EXPECT_NEAR(dSubcritical, dCritical, 1e-12 * dCritical);
  EXPECT_DOUBLE_EQ(valve->dKv(), OrificeKv(0.0005));
}

TEST_F(FormulasTest, ATwoStageValvePassesWhatItsNarrowerStagePasses) {
  // PV-9: Kv formula 3 (the first stage has adKvMax 0.0141), second stage 0.8 mm, gas.
  const auto valve = Valve(9);
  const double dPress1Pa = 900000;
  const double dPress2Pa = 150000;
  const double dMiddlePa = dPress1Pa - (600000 - (dPress1Pa - dPress2Pa) / 100);
  const double root = std::sqrt(fluid.dDensityKgm3 / kTempK) / 3600;
  const double dSecondKv = OrificeKv(0.0008);
  // Both stages are critical here: the flow is 0.00257 x their inlet pressure per unit of c.
  const double dFirstKgs = 0.0141 * root * 0.00257 * dPress1Pa;
  const double dSecondKgs = 1.3 * dSecondKv * root * 0.00257 * dMiddlePa;
  ASSERT_LT(dSecondKgs, dFirstKgs);
  EXPECT_NEAR(Flow(*valve, dPress1Pa, dPress2Pa, 0.0005, "g"), dSecondKgs, 1e-12 * dSecondKgs);
  EXPECT_DOUBLE_EQ(KvForFlow(*valve, dPress1Pa, dPress2Pa, dSecondKgs, "g"), dSecondKv);
  const double dHalfKgs = dSecondKgs / 2;
  EXPECT_NEAR(KvForFlow(*valve, dPress1Pa, dPress2Pa, dHalfKgs, "g"), dHalfKgs / (root * 0.00257 * dPress1Pa),
              1e-12);
}

TEST_F(FormulasTest, LiquidFlowCarriesTheViscosityFactor) {
  const auto valve = Valve(5);
  fluid.sFluidPhase = "l";
  fluid.dDensityKgm3 = 998;
  const double dPlain = OrificeKv(0.0003) / 3600 * std::sqrt(0.01 * 100000 * 998);
  for (const auto& [dViscosityPas, dFactor] :
       {std::pair{0.0005, 1.0}, std::pair{0.001, 1.0}, std::pair{0.01, 0.91}}) {
    fluid.dViscosityPas = dViscosityPas;
    EXPECT_NEAR(Flow(*valve, 200000, 100000, 0.0003, "l"), dPlain * dFactor, 1e-15) << dViscosityPas;
  }
}

TEST_F(FormulasTest, ALiquidTooViscousForTheEquationIsRefused) {
  fluid.sFluidPhase = "l";
  fluid.dDensityKgm3 = 998;
  struct Case {
    std::int32_t lValveCode;  // flow formula 2 (DM-5) and 6 (BV-20) for liquids
    double dViscosityPas;
    std::int32_t lError;
  };
  const Case cases[] = {{5, 0.101, 813}, {5, 0.2, 813}, {20, 0.101, 813}, {20, 0.3, 813}, {5, 0, 814}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dViscosityPas);
    fluid.dViscosityPas = c.dViscosityPas;
    const auto valve = Valve(c.lValveCode);
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { Flow(*valve, 200000, 100000, 0.0003, "l"); },
             [&] { KvForFlow(*valve, 200000, 100000, 0.001, "l"); }}) {
      oDebug->ClearWarning();
      const auto failure = Failure(call);
      ASSERT_TRUE(failure);
      EXPECT_EQ(failure->Number(), UserError(c.lError));
      if (c.lError == 813) {
        EXPECT_EQ(failure->Description(), "Viscosity cannot be larger than 0.1 Pa.s (now: " +
                                              automation::CStr(automation::Variant(c.dViscosityPas)) +
                                              " Pa.s)");
      }
      EXPECT_FALSE(oDebug->IsWarning(0, 813));
    }
  }
}

TEST_F(FormulasTest, EqualPressuresGiveNoFlowAndNoKv) {
  // "No valve" switches the pressure checks off; here with the gas and liquid equations.
  ChangeLookup(SetElement(0, "FormulaFlow", 0, "1") + SetElement(0, "FormulaFlow", 1, "2") +
               SetElement(0, "FormulaKv", 0, "1") + SetElement(0, "FormulaKv", 1, "1"));
  const auto valve = Valve(0);
  for (const char* sPhase : {"g", "l"}) {
    fluid.sFluidPhase = sPhase;
    EXPECT_EQ(Flow(*valve, 200000, 200000, 0.0005, sPhase), 0) << sPhase;
    EXPECT_EQ(KvForFlow(*valve, 200000, 200000 + 2e-9, 0.001, sPhase), 0) << sPhase;
  }
}

TEST_F(FormulasTest, KvFromThePressureDifferenceRisesLinearlyBetweenItsLimits) {
  const auto valve = Valve(6);  // Kv 0.0028 at 50000 Pa to 0.0174 at 300000 Pa
  const std::pair<double, double> cases[] = {
      {20000, 0.0028}, {50000, 0.0028}, {175000, 0.0101}, {300000, 0.0174}, {400000, 0.0174}};
  for (const auto& [dDifferencePa, dKv] : cases) {
    EXPECT_NEAR(KvOfOrifice(*valve, 500000, 500000 - dDifferencePa, -1, "g"), dKv, 1e-15) << dDifferencePa;
  }
}

TEST_F(FormulasTest, AnOrificeAboveTheValvesRangeKeepsItsKvUnlessLimited) {
  const auto valve = Valve(5);
  Flow(*valve, 300000, 200000, 0.0013, "g");
  EXPECT_DOUBLE_EQ(valve->dKv(), OrificeKv(0.0013));
  Flow(*valve, 300000, 200000, 0.0013, "g", true);
  EXPECT_DOUBLE_EQ(valve->dKv(), 0.0174);
}

TEST_F(FormulasTest, AnUnrestrictedValvePassesAnyFlow) {
  const auto valve = Valve(0);
  EXPECT_EQ(Flow(*valve, 300000, 200000, 0.0005, "g"), 1e99);
  EXPECT_EQ(valve->dMinFlowKgs(), 0);
  EXPECT_EQ(valve->dMaxFlowKgs(), 1e99);
  EXPECT_EQ(KvForFlow(*valve, 300000, 200000, 0.001, "g"), 1);
}

TEST_F(FormulasTest, TheValveFlowRangeFollowsTheActuatorAndTheClosingRule) {
  const auto valve = Valve(5);  // gas: actuator factors 0.02 and 1.1, smallest orifice 0.05 mm
  const double dFlow = Flow(*valve, 300000, 200000, 0.0005, "g");
  EXPECT_DOUBLE_EQ(valve->dMinFlowKgs(), 0.02 * dFlow);
  EXPECT_DOUBLE_EQ(valve->dMaxFlowKgs(), 1.1 * dFlow);
  for (const double dOrificeM : {0.00005, 0.00004}) {
    Flow(*valve, 300000, 200000, dOrificeM, "g");
    EXPECT_EQ(valve->dMinFlowKgs(), 0) << dOrificeM;
  }
  const double dNoOrifice = Flow(*valve, 300000, 200000, -2, "g");
  EXPECT_DOUBLE_EQ(valve->dMinFlowKgs(), 0.02 * dNoOrifice);
}

TEST_F(FormulasTest, TheSeriesRuleRaisesTheMinimumOfSmallLiquidOrifices) {
  const auto valve = Valve(36);
  fluid.sFluidPhase = "l";
  fluid.dDensityKgm3 = 800;
  const double dSeriesMinimum = std::sqrt(1000.0 / 800) * 0.0000694444444444444;
  const double dSmall = Flow(*valve, 200000, 100000, 0.0003, "l");
  ASSERT_LT(0.05 * dSmall, dSeriesMinimum);
  EXPECT_DOUBLE_EQ(valve->dMinFlowKgs(), dSeriesMinimum);
  const double dLarge = Flow(*valve, 200000, 100000, 0.0005, "l");
  ASSERT_LT(0.05 * dLarge, dSeriesMinimum);
  EXPECT_DOUBLE_EQ(valve->dMinFlowKgs(), 0.05 * dLarge);
}

TEST_F(FormulasTest, TheKvForAFlowGivesTheOrificesKvBack) {
  struct Case {
    const char* sCase;
    std::int32_t lValveCode;
    const char* sPhase;
    double dPress2Pa;
  };
  const Case cases[] = {
      {"gas, subcritical", 5, "g", 150000}, {"gas, critical", 5, "g", 50000}, {"liquid", 5, "l", 150000}};
  fluid.dViscosityPas = 0.002;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sCase);
    fluid.sFluidPhase = c.sPhase;
    const auto valve = Valve(c.lValveCode);
    const double dKv = KvOfOrifice(*valve, 900000, c.dPress2Pa, 0.0003, c.sPhase);
    const double dFlowKgs = Flow(*valve, 900000, c.dPress2Pa, 0.0003, c.sPhase);
    EXPECT_NEAR(KvForFlow(*valve, 900000, c.dPress2Pa, dFlowKgs, c.sPhase), dKv, 1e-9 * dKv);
    EXPECT_EQ(valve->dAdvisedOrificeM(), -1);
    EXPECT_EQ(valve->dMinFlowKgs(), -1);
    EXPECT_EQ(valve->dMaxFlowKgs(), -1);
  }
}

}  // namespace
}  // namespace KVNControlValve2::testing
