// The inlet-pressure solver and the orifice sizing: gases in one pass by the closed form, viscous
// liquids by repeating it with the properties at each estimate, and the flow range of the orifice
// advised for a flow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/valve/controlvalve/expected_flows.h"

namespace KVNControlValve::testing {
namespace {

class SolverTest : public ControlValveTest {
 protected:
  double FlowAt(Component& valve, KVNFluid::Component& fluid, double p1, double p2, double dOrifice) {
    double dFlow = 0;
    std::string sFlowWarning;
    EXPECT_EQ(valve.CalculateFlow(kTempK, p1, p2, dOrifice, sCalcInfo, &fluid, dFlow, sFlowWarning), "");
    EXPECT_EQ(sFlowWarning, "");
    return dFlow;
  }
};

TEST_F(SolverTest, TheInletPressureGivesTheRequiredFlowForGasesAndViscousLiquids) {
  const struct {
    const char* sValve;
    double dViscosity;
    double p1;
    double p2;
  } cases[] = {
      {"V6,g,c;0", -1, 3e5, 2e5},
      {"V6,g,c;0", -1, 6e5, 1e5},
      {"V20,l,c;0", 0.001, 3.2e5, 2e5},
      {"V20,l,c;0", 0.05, 3.2e5, 2e5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sValve) + " " + std::to_string(c.dViscosity) + " " + std::to_string(c.p1));
    const auto valve = Valve(c.sValve);
    const auto fluid = c.dViscosity < 0 ? Gas() : Liquid(c.dViscosity);
    const double dOrifice = 0.0004;
    const double dFlow = FlowAt(*valve, *fluid, c.p1, c.p2, dOrifice);
    const double dKv = std::pow(dOrifice / 0.0076, 2);
    double dPress1 = 0;
    sWarning.clear();
    sIgnorable.clear();
    EXPECT_EQ(valve->CalculatePress1(kTempK, c.p2, dKv, dFlow, sCalcInfo, fluid.get(), dPress1, sWarning,
                                     &sIgnorable),
              "");
    EXPECT_EQ(sWarning, "");
    EXPECT_NEAR(dPress1, c.p1, 1e-6 * c.p1);
    EXPECT_NEAR(FlowAt(*valve, *fluid, dPress1, c.p2, dOrifice), dFlow, 1e-7 * dFlow);
    EXPECT_EQ(valve->dKv(), dKv);
    EXPECT_EQ(valve->dAdvisedOrifice(), 0.0004);
  }
}

TEST_F(SolverTest, AGasIntoNoOutletPressureIsCriticalAndNoFlowCannotBeDecided) {
  const auto valve = Valve("V6,g,c;0");
  const auto gas = Gas();
  const double dKv = 0.004;
  const double dFlow = 0.0005;
  double dPress1 = 0;
  EXPECT_EQ(
      valve->CalculatePress1(kTempK, 0, dKv, dFlow, sCalcInfo, gas.get(), dPress1, sWarning, &sIgnorable),
      "");
  const double dCritical = dFlow / (dKv / 3600 * std::sqrt(kGasDensity / kTempK)) / 0.00257;
  EXPECT_NEAR(dPress1, dCritical, 1e-12 * dCritical);
  EXPECT_EQ(valve->CalculatePress1(kTempK, 0, dKv, 0, sCalcInfo, gas.get(), dPress1, sWarning, &sIgnorable),
            "");
  EXPECT_EQ(sWarning, "Cannot decide under or over critical");
  EXPECT_EQ(dPress1, -1);
}

TEST_F(SolverTest, NoRequiredFlowEndsWithABlockingWarningAndNoError) {
  const auto valve = Valve("V20,l,c;0");
  const auto liquid = Liquid(0.05);
  double dPress1 = 0;
  EXPECT_EQ(
      valve->CalculatePress1(kTempK, 2e5, 0.004, 0, sCalcInfo, liquid.get(), dPress1, sWarning, &sIgnorable),
      "");
  EXPECT_EQ(sWarning,
            "Valve delta pressure (inlet-outlet) is equal or less than <value>0</value> <unit>Pa (d)</unit>");
  double dKvZero = 0;
  EXPECT_EQ(valve->CalculatePress1(kTempK, 2e5, dKvZero, 0.01, sCalcInfo, liquid.get(), dPress1, sWarning,
                                   &sIgnorable),
            "");
  EXPECT_EQ(sWarning, "Kv cannot be zero or less.");
}

TEST_F(SolverTest, TheOrificeForAFlowIsAdvisedWithTheFlowRangeOfARealKv) {
  // Restricted flow ranges for the valves whose Kv the orifice does not set.
  ChangeModel(
      "UPDATE comp_tblNumber SET NumberValue = 1 WHERE CompTypeCode = 400 AND CompCode = 7 AND "
      "NumberTypeCode = 3;"
      "UPDATE comp_tblNumber SET NumberValue = 2 WHERE CompTypeCode = 400 AND CompCode = 21 AND "
      "NumberTypeCode = 3;");
  const double dNeededV6 = 0.0038;
  const double dFlowV6 = SubcriticalGasFlow(dNeededV6, 3e5, 2e5);
  const struct {
    const char* sName;
    const char* sValve;
    double dFlow;
    double dKv;
    double dOrifice;
    double dAdvised;
    double dAdvisedFlow;
  } cases[] = {
      // Kv from the orifice: the advised orifice's own Kv.
      {"orifice", "V6,g,c;0", dFlowV6, dNeededV6, 0.0076 * std::sqrt(dNeededV6), 0.0005,
       SubcriticalGasFlow(OrificeKv(0.0005), 3e5, 2e5)},
      // Kv from the pressure difference: the needed Kv within the valve's range (0.0002 to 0.0028),
      // at the smallest orifice.
      {"within the range", "V7,g,c;0", SubcriticalGasFlow(0.0015, 3e5, 2e5), 0.0015, 1e-4, 1e-4,
       SubcriticalGasFlow(0.0015, 3e5, 2e5)},
      {"above the range", "V7,g,c;0", SubcriticalGasFlow(0.005, 3e5, 2e5), 0.005, 1e-4, 1e-4,
       SubcriticalGasFlow(0.0028, 3e5, 2e5)},
      // The valve's own Kv: no orifice.
      {"own Kv", "V21,l,c;0", LiquidFlow(0.02, 3e5, 2e5), 0.02, -2, -2, LiquidFlow(0.011, 3e5, 2e5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sName);
    const auto valve = Valve(c.sValve);
    const auto fluid = std::string(c.sValve).find(",l,") != std::string::npos ? Liquid(0.001) : Gas();
    double dOrifice = 0;
    sWarning.clear();
    EXPECT_EQ(valve->CalculateOrifice(kTempK, 3e5, 2e5, c.dFlow, sCalcInfo, fluid.get(), dOrifice, sWarning,
                                      &sIgnorable),
              "");
    EXPECT_EQ(sWarning, "");
    EXPECT_NEAR(valve->dKv(), c.dKv, 1e-9 * c.dKv);
    EXPECT_NEAR(dOrifice, c.dOrifice, 1e-12);
    EXPECT_EQ(valve->dAdvisedOrifice(), c.dAdvised);
    EXPECT_NEAR(valve->dMaxFlowKgs(), 1.1 * c.dAdvisedFlow, 1e-9 * c.dAdvisedFlow);
    EXPECT_NEAR(valve->dMinFlowKgs(), c.dAdvisedFlow / 15, 1e-9 * c.dAdvisedFlow);
  }
}

TEST_F(SolverTest, WithoutAnAdvisedOrificeTheFlowRangeIsNotAvailable) {
  // No listed orifice lies within V6's diameter limits, and its pressure differences are its own.
  ChangeModel(
      "UPDATE comp_tblDouble SET DoubleValue = 3, DoubleExponent = -5 "
      "WHERE CompTypeCode = 400 AND CompCode = 6 AND CompHistIndex = 0 AND DoubleTypeCode IN (1, 2);"
      "UPDATE comp_tblNumber SET NumberValue = 2 "
      "WHERE CompTypeCode = 400 AND CompCode = 6 AND CompHistIndex = 0 AND NumberTypeCode = 4;");
  const auto valve = Valve("V6,g,c;0");
  const auto gas = Gas();
  double dOrifice = 0;
  EXPECT_EQ(valve->CalculateOrifice(kTempK, 3e5, 2e5, SubcriticalGasFlow(0.0038, 3e5, 2e5), sCalcInfo,
                                    gas.get(), dOrifice, sWarning, &sIgnorable),
            "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(sIgnorable.rfind("Could not advise orifice diameter: ", 0), 0u) << sIgnorable;
  EXPECT_NEAR(dOrifice, 0.0076 * std::sqrt(0.0038), 1e-12);
  EXPECT_EQ(valve->dAdvisedOrifice(), -1);
  EXPECT_EQ(valve->dMinFlowKgs(), -1);
  EXPECT_EQ(valve->dMaxFlowKgs(), -1);
}

}  // namespace
}  // namespace KVNControlValve::testing
