// The flow and Kv formulas by the valve assembly's codes: the gas and liquid equations (those of
// the current valve model, with the older model's own viscosity correction), the flow ranges, the
// Kv from the orifice or the pressure difference and the Kv checks.
#include <gtest/gtest.h>

#include <string>

#include "tests/valve/controlvalve/expected_flows.h"
#include "valve/common/tagged_text.h"

namespace KVNControlValve::testing {
namespace {

class FormulasTest : public ControlValveTest {};

TEST_F(FormulasTest, GasFlowsAndKvValuesFollowTheValveEquations) {
  const auto valve = Valve("V6,g,c;0");
  const auto gas = Gas();
  const double dOrifice = 0.0004;
  const double dKv = OrificeKv(dOrifice);
  const struct {
    const char* sName;
    double p1;
    double p2;
    double dExpected;
  } cases[] = {
      {"subcritical", 3e5, 2e5, SubcriticalGasFlow(dKv, 3e5, 2e5)},
      // Exactly half the inlet pressure is still subcritical.
      {"at the critical ratio", 4e5, 2e5, SubcriticalGasFlow(dKv, 4e5, 2e5)},
      {"critical", 5e5, 1e5, CriticalGasFlow(dKv, 5e5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sName);
    double dOrificeIn = dOrifice;
    double dFlow = 0;
    sWarning.clear();
    EXPECT_EQ(valve->CalculateFlow(kTempK, c.p1, c.p2, dOrificeIn, sCalcInfo, gas.get(), dFlow, sWarning,
                                   &sIgnorable),
              "");
    EXPECT_EQ(sWarning, "");
    EXPECT_NEAR(dFlow, c.dExpected, 1e-9 * c.dExpected);
    EXPECT_NEAR(valve->dKv(), dKv, 1e-15);
    double dKvBack = 0;
    EXPECT_EQ(valve->CalculateKvUsingFlow(kTempK, c.p1, c.p2, dFlow, sCalcInfo, gas.get(), dKvBack, sWarning,
                                          &sIgnorable),
              "");
    EXPECT_NEAR(dKvBack, dKv, 1e-9 * dKv);
    EXPECT_EQ(valve->dKv(), dKvBack);
  }
  // The method letter of the density at normal conditions came back from the facade.
  EXPECT_EQ(sCalcInfo, "QQQQQQSQ");
}

TEST_F(FormulasTest, LiquidsAreCorrectedOnlyAboveOneHundredthPascalSecond) {
  const auto valve = Valve("V20,l,c;0");
  const double dOrifice = 0.0005;
  const double dKv = OrificeKv(dOrifice);
  const double dPlain = LiquidFlow(dKv, 3e5, 2e5);
  const struct {
    double dViscosity;
    double dFactor;
  } cases[] = {{0.0005, 1}, {0.001, 1}, {0.01, 1}, {0.04, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dViscosity);
    const auto liquid = Liquid(c.dViscosity);
    double dOrificeIn = dOrifice;
    double dFlow = 0;
    sWarning.clear();
    EXPECT_EQ(valve->CalculateFlow(kTempK, 3e5, 2e5, dOrificeIn, sCalcInfo, liquid.get(), dFlow, sWarning,
                                   &sIgnorable),
              "");
    EXPECT_EQ(sWarning, "");
    EXPECT_NEAR(dFlow, c.dFactor * dPlain, 1e-9 * dPlain);
    double dKvNeeded = 0;
    EXPECT_EQ(valve->CalculateKvUsingFlow(kTempK, 3e5, 2e5, dPlain, sCalcInfo, liquid.get(), dKvNeeded,
                                          sWarning, &sIgnorable),
              "");
    EXPECT_NEAR(dKvNeeded, dKv / c.dFactor, 1e-9 * dKv);
  }
}

TEST_F(FormulasTest, TheFlowRangeFollowsTheValveAssemblyAndItsFlowFormula) {
  // The second revision of V20 without maximum pressure drops of its orifices: its own limits.
  ChangeModel(
      "UPDATE comp_tblNumber SET NumberValue = 3 "
      "WHERE CompTypeCode = 400 AND CompCode = 20 AND CompHistIndex = 1 AND NumberTypeCode = 4;");
  const struct {
    const char* sValve;
    double dMinFactor;
    double dMaxFactor;
    bool bOpen;
  } cases[] = {
      {"V20,l,c;0", 1.0 / 15, 1.1, false},
      {"V20,l,c;1", 0.1, 1.0, false},
      {"V21,l,c;0", 0, 0, true},
      {"V7,g,c;0", 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sValve);
    const auto valve = Valve(c.sValve);
    const auto fluid = std::string(c.sValve).find(",l,") != std::string::npos ? Liquid(0.001) : Gas();
    double dOrifice = 0.0005;
    double dFlow = 0;
    sWarning.clear();
    EXPECT_EQ(valve->CalculateFlow(kTempK, 3e5, 2e5, dOrifice, sCalcInfo, fluid.get(), dFlow, sWarning,
                                   &sIgnorable),
              "");
    EXPECT_EQ(sWarning, "");
    ASSERT_GT(dFlow, 0);
    if (c.bOpen) {
      EXPECT_EQ(valve->dMinFlowKgs(), 0);
      EXPECT_EQ(valve->dMaxFlowKgs(), 1e99);
    } else {
      EXPECT_DOUBLE_EQ(valve->dMinFlowKgs(), c.dMinFactor * dFlow);
      EXPECT_DOUBLE_EQ(valve->dMaxFlowKgs(), c.dMaxFactor * dFlow);
    }
  }
  // At its smallest orifice the valve closes down to no flow.
  const auto valve = Valve("V20,l,c;1");
  const auto liquid = Liquid(0.001);
  double dOrifice = 5e-5;
  double dFlow = 0;
  EXPECT_EQ(
      valve->CalculateFlow(kTempK, 3e5, 2e5, dOrifice, sCalcInfo, liquid.get(), dFlow, sWarning, &sIgnorable),
      "");
  EXPECT_EQ(valve->dMinFlowKgs(), 0);
  EXPECT_DOUBLE_EQ(valve->dMaxFlowKgs(), dFlow);
}

TEST_F(FormulasTest, KvFromThePressureDifferenceRisesInAStraightLineBetweenItsLimits) {
  // V7: Kv 0.0002 up to 50000 Pa, 0.0028 from 500000 Pa.
  const auto valve = Valve("V7,g,c;0");
  const auto gas = Gas();
  const struct {
    double p1;
    double dKv;
  } cases[] = {{1.3e5, 0.0002}, {1.5e5, 0.0002}, {3.75e5, 0.0015}, {6e5, 0.0028}, {7e5, 0.0028}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p1);
    double dKv = 0;
    sWarning.clear();
    EXPECT_EQ(valve->CalculateKvUsingOrifice(kTempK, c.p1, 1e5, 0.0003, sCalcInfo, gas.get(), dKv, sWarning,
                                             &sIgnorable),
              "");
    EXPECT_EQ(sWarning, "");
    EXPECT_NEAR(dKv, c.dKv, 1e-15);
  }
}

TEST_F(FormulasTest, TheKvOfAnOrificeIsCheckedAgainstTheValvesRangeAndCutOnlyForTheFlow) {
  const auto valve = Valve("V6,g,c;0");
  const auto gas = Gas();
  double dKv = 7;
  EXPECT_EQ(
      valve->CalculateKvUsingOrifice(kTempK, 3e5, 2e5, 0, sCalcInfo, gas.get(), dKv, sWarning, &sIgnorable),
      "");
  EXPECT_EQ(dKv, 0);
  EXPECT_EQ(sIgnorable, "Kv (<value>0</value>) is less than the minimum value (<value>4.3E-05</value>)");
  // The second revision's largest orifice of 0.7 mm passes more than its largest Kv of 0.008075.
  const auto second = Valve("V6,g,c;1");
  sIgnorable.clear();
  EXPECT_EQ(second->CalculateKvUsingOrifice(kTempK, 3e5, 2e5, 0.0007, sCalcInfo, gas.get(), dKv, sWarning,
                                            &sIgnorable),
            "");
  EXPECT_NEAR(dKv, OrificeKv(0.0007), 1e-15);
  EXPECT_EQ(sIgnorable, "Kv (<value>" + valve::NumberText(dKv) +
                            "</value>) is greater than the maximum value (<value>0.008075</value>)");
  double dOrifice = 0.0007;
  double dFlow = 0;
  EXPECT_EQ(
      second->CalculateFlow(kTempK, 3e5, 2e5, dOrifice, sCalcInfo, gas.get(), dFlow, sWarning, &sIgnorable),
      "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(second->dKv(), 0.008075);
  EXPECT_NEAR(dFlow, SubcriticalGasFlow(0.008075, 3e5, 2e5), 1e-9 * dFlow);
}

TEST_F(FormulasTest, AWarningHandedInRunsOnlyTheConditionChecks) {
  const auto valve = Valve("V6,g,c;0");
  const auto gas = Gas();
  sWarning = "Earlier";
  double dOrifice = 0.0004;
  double dFlow = 0;
  EXPECT_EQ(
      valve->CalculateFlow(kTempK, 3e5, 2e5, dOrifice, sCalcInfo, gas.get(), dFlow, sWarning, &sIgnorable),
      "");
  EXPECT_EQ(dFlow, -1);
  EXPECT_EQ(valve->dKv(), -1);
  EXPECT_EQ(sWarning, "Earlier");
  EXPECT_EQ(sCalcInfo, "QQQQQQQQ");
  double dKv = 0;
  EXPECT_EQ(valve->CalculateKvUsingFlow(0, 3e5, 2e5, 0.001, sCalcInfo, gas.get(), dKv, sWarning, &sIgnorable),
            "");
  EXPECT_EQ(dKv, -1);
  EXPECT_EQ(sWarning, "Earlier\r\nTemperature is equal or less than <value>0</value> <unit>K</unit>");
}

TEST_F(FormulasTest, AValveWithoutAFlowFormulaGivesNoFlow) {
  const auto valve = Valve("V31,g,s;0");
  const auto gas = Gas();
  double dOrifice = 0.0004;
  double dFlow = 0;
  EXPECT_EQ(
      valve->CalculateFlow(kTempK, 3e5, 2e5, dOrifice, sCalcInfo, gas.get(), dFlow, sWarning, &sIgnorable),
      "");
  EXPECT_EQ(dFlow, -1);
  double dKv = 0;
  sWarning.clear();
  EXPECT_EQ(
      valve->CalculateKvUsingFlow(kTempK, 3e5, 2e5, 0.001, sCalcInfo, gas.get(), dKv, sWarning, &sIgnorable),
      "");
  EXPECT_EQ(dKv, -1);
}

}  // namespace
}  // namespace KVNControlValve::testing
