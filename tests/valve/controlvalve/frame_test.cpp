// The calculation frame: the given conditions, the pressure checks against the valve assembly,
// the fluid step with its phase check, and how warnings are collected and logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/valve/controlvalve/control_valve_test_environment.h"

namespace KVNControlValve::testing {
namespace {

constexpr double kTempK = 293.15;

class FrameTest : public ControlValveTest {
 protected:
  bool Logged(const std::string& sMessage) const {
    const std::vector<std::string> messages = Log("Warning");
    return std::find(messages.begin(), messages.end(), sMessage) != messages.end();
  }
};

TEST_F(FrameTest, TheConditionChecksAllRunAndTheirBlockingWarningsStandTogether) {
  const auto valve = Valve("V6,g,c;0");
  const auto gas = Gas();
  double dKv = 7;
  EXPECT_EQ(valve->CalculateKvUsingFlow(0, -1, -1, -2, sCalcInfo, gas.get(), dKv, sWarning, &sIgnorable), "");
  EXPECT_EQ(sWarning,
            "Unknown valve calculation\r\n"
            "Temperature is equal or less than <value>0</value> <unit>K</unit>\r\n"
            "Flow is less than <value>0</value> <unit>kg/s</unit>");
  EXPECT_EQ(dKv, -1);
  EXPECT_EQ(valve->dKv(), -1);
  // The fluid was not asked.
  EXPECT_EQ(sCalcInfo, "QQQQQQQQ");
  EXPECT_TRUE(Logged("Temperature is equal or less than <value>0</value> <unit>K</unit>"));
}

TEST_F(FrameTest, BlockingWarningsRepeatIgnorableOnesAreKeptOnceAndNotAfterABlockingOne) {
  const auto valve = Valve("V6,g,c;0");
  const auto gas = Gas();
  double dFlow = 0;
  // The smallest orifice, whose maximum pressure difference is 6400000 Pa.
  double dOrifice = 0.00005;
  // Above the valve's largest inlet pressure of 1E+07 Pa: ignorable, twice.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(valve->CalculateFlow(kTempK, 2e7, 1.5e7, dOrifice, sCalcInfo, gas.get(), dFlow, sWarning,
                                   &sIgnorable),
              "");
  }
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(sIgnorable,
            "Valve pressure inlet is greater than the maximum (<value>10000000</value> <unit>Pa (a)</unit>)");
  EXPECT_TRUE(Logged("(Ignorable) " + sIgnorable));
  // A blocking warning passed in stops the calculation; the same blocking text is added again.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(valve->CalculateFlow(0, 2e5, 1e5, dOrifice, sCalcInfo, gas.get(), dFlow, sWarning, &sIgnorable),
              "");
  }
  EXPECT_EQ(sWarning,
            "Temperature is equal or less than <value>0</value> <unit>K</unit>\r\n"
            "Temperature is equal or less than <value>0</value> <unit>K</unit>");
  EXPECT_EQ(dFlow, -1);
  // An outlet above the inlet blocks; the minimum pressure difference it also misses is dropped.
  const auto liquidValve = Valve("V21,l,c;0");
  const auto liquid = Liquid(0.001);
  sWarning.clear();
  sIgnorable.clear();
  double dKv = 0;
  EXPECT_EQ(liquidValve->CalculateKvUsingFlow(kTempK, 2e5, 3e5, 0.01, sCalcInfo, liquid.get(), dKv, sWarning,
                                              &sIgnorable),
            "");
  EXPECT_EQ(sWarning,
            "Valve delta pressure (inlet-outlet) is equal or less than <value>0</value> <unit>Pa (d)</unit>");
  EXPECT_EQ(sIgnorable, "");
}

TEST_F(FrameTest, ALiquidWithoutAPositivePressureStopsWithAWarningThatIsNotLogged) {
  const auto valve = Valve("V20,l,c;0");
  const auto liquid = Liquid(0.001);
  double dKv = 0;
  EXPECT_EQ(
      valve->CalculateKvUsingFlow(kTempK, -1, 0, 0.01, sCalcInfo, liquid.get(), dKv, sWarning, &sIgnorable),
      "");
  EXPECT_EQ(sWarning, "Invalid pressure for density calculation");
  EXPECT_EQ(dKv, -1);
  EXPECT_FALSE(Logged("Invalid pressure for density calculation"));
}

TEST_F(FrameTest, AFluidInAnotherPhaseThanTheValveAssemblyBlocks) {
  const auto valve = Valve("V7,g,c;0");
  const auto liquid = Liquid(0.001);
  double dKv = 0;
  EXPECT_EQ(valve->CalculateKvUsingFlow(kTempK, 2e5, 1e5, 0.001, sCalcInfo, liquid.get(), dKv, sWarning,
                                        &sIgnorable),
            "");
  EXPECT_EQ(
      sWarning,
      "Phase of Process liquid (l) at normal conditions does not match with phase of valve assy V7 (g).");
  EXPECT_EQ(dKv, -1);
}

TEST_F(FrameTest, AFluidAboveItsCriticalTemperatureFitsTheValveOfItsKind) {
  // Nitrogen at room temperature is a gas above its critical temperature ("sg").
  struct Case {
    const char* sValve;
    const char* sFluid;
    const char* sPhase;  // of a custom fluid; none for a fluid the look-up database knows
    double dDensityKgm3;
    const char* sWarning;
  };
  const Case cases[] = {
      {"V7,g,c;0", "N2", nullptr, 0, ""},
      {"V6,g,c;0", "Process gas", "sg", kGasDensity, ""},
      {"V20,l,c;0", "Process liquid", "sl", kLiquidDensity, ""},
      {"V20,l,c;0", "Process gas", "sg", kGasDensity,
       "Phase of Process gas (sg) at actual conditions does not match with phase of valve assy V20 (l)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sValve) + " " + c.sFluid);
    const auto valve = Valve(c.sValve);
    const auto fluid =
        c.sPhase == nullptr ? Fluid(c.sFluid) : CustomFluid(c.sFluid, c.sPhase, c.dDensityKgm3, 0.001);
    sWarning.clear();
    sCalcInfo = "QQQQQQQQ";
    double dKv = 0;
    EXPECT_EQ(valve->CalculateKvUsingFlow(kTempK, 2e5, 1e5, 0.001, sCalcInfo, fluid.get(), dKv, sWarning,
                                          &sIgnorable),
              "");
    EXPECT_EQ(sWarning, c.sWarning);
    EXPECT_EQ(dKv > 0, std::string(c.sWarning).empty()) << dKv;
  }
}

TEST_F(FrameTest, PressureChecks) {
  const auto valve = Valve("V6,g,c;0");
  const auto gas = Gas();
  double dKv = 0;
  // An inlet of exactly 0 passes as 0.1 Pa; so does the outlet: no difference, below the minimum
  // of 20 % of the inlet pressure, ignorable.
  EXPECT_EQ(
      valve->CalculateKvUsingOrifice(kTempK, 0, 0, 0.0002, sCalcInfo, gas.get(), dKv, sWarning, &sIgnorable),
      "");
  EXPECT_EQ(sWarning, "");
  EXPECT_EQ(sIgnorable,
            "Valve delta pressure (inlet-outlet) is less than the minimum (<value>0.02</value> <unit>Pa "
            "(d)</unit>)");
  EXPECT_NEAR(dKv, (0.0002 / 0.0076) * (0.0002 / 0.0076), 1e-15);
  // Below 0 it is refused.
  sIgnorable.clear();
  EXPECT_EQ(valve->CalculateKvUsingOrifice(kTempK, -0.5, 1e5, 0.0002, sCalcInfo, gas.get(), dKv, sWarning,
                                           &sIgnorable),
            "");
  EXPECT_EQ(sWarning, "Valve pressure inlet is equal or less than <value>0</value> <unit>Pa (a)</unit>");
  EXPECT_EQ(dKv, -1);
  // -1 is an inlet not given, which is not checked.
  sWarning.clear();
  EXPECT_EQ(
      valve->CalculateKvUsingFlow(kTempK, -1, 1e5, 0.001, sCalcInfo, gas.get(), dKv, sWarning, &sIgnorable),
      "");
  EXPECT_EQ(sWarning.find("Valve pressure inlet"), std::string::npos) << sWarning;
}

TEST_F(FrameTest, AnOrificeOfZeroIsTheSmallestAndOnlyOrificeLimitedValvesSaySo) {
  const struct {
    const char* sValve;
    double dD1Min;
    const char* sIgnorable;
  } cases[] = {
      {"V6,g,c;0", 5e-5, "Orifice diameter is set to minimum value (<value>5E-05</value> <unit>m</unit>)"},
      {"V21,l,c;0", 2e-4, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sValve);
    const auto valve = Valve(c.sValve);
    const auto fluid = std::string(c.sValve).find(",l,") != std::string::npos ? Liquid(0.001) : Gas();
    sWarning.clear();
    sIgnorable.clear();
    double dOrifice = 0;
    double dFlow = 0;
    EXPECT_EQ(valve->CalculateFlow(kTempK, 2e5, 1.5e5, dOrifice, sCalcInfo, fluid.get(), dFlow, sWarning,
                                   &sIgnorable),
              "");
    EXPECT_EQ(dOrifice, c.dD1Min);
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(sIgnorable, c.sIgnorable);
    EXPECT_GT(dFlow, 0);
  }
}

TEST_F(FrameTest, AMissingFluidOrAMethodStringTooShortForTheValvesLettersFailsWithAnErrorText) {
  const auto valve = Valve("V6,g,c;0");
  const auto gas = Gas();
  struct Case {
    const char* sName;
    KVNFluid::Component* oFluid;
    std::string sCalcInfo;
  };
  const Case cases[] = {{"no fluid", nullptr, "QQQQQQQQ"}, {"six letters", gas.get(), "QQQQQQ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sName);
    std::string sInfo = c.sCalcInfo;
    double dKv = 7;
    sWarning.clear();
    EXPECT_NE(
        valve->CalculateKvUsingFlow(kTempK, 3e5, 2e5, 0.0001, sInfo, c.oFluid, dKv, sWarning, &sIgnorable),
        "");
    EXPECT_EQ(dKv, -1);
    EXPECT_EQ(sInfo, c.sCalcInfo);
  }
}

}  // namespace
}  // namespace KVNControlValve::testing
