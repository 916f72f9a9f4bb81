#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/sensor/classic/classic_test_environment.h"

namespace KVNSensor::testing {
namespace {

constexpr double kPressPa = 101325;
constexpr double kTempK = 293.15;
constexpr double kDeltaTh = 30;
constexpr double kChannel = 0.05;  // the restriction length: the flow channel's diameter (m)

// A probe's look-up table: thirteen points, the first at no flow, point 11 at 50 ln/min of air.
const std::vector<double> kLutX{0.8, 1.1, 1.4, 1.7, 2.0, 2.3, 2.6, 2.9, 3.2, 3.5, 3.8, 4.1, 4.4};
const std::vector<double> kLutY{0,      0.0001, 0.0002, 0.0003,  0.0004, 0.0005, 0.0006,
                                0.0007, 0.0008, 0.0009, 0.00095, 0.001,  0.0014};

class ProbeTest : public ClassicTestEnvironment {
 protected:
  std::vector<double> adLutX = kLutX;
  std::vector<double> adLutY = kLutY;

  struct Curve {
    std::string text;
    double dSpanF = -7;
    double dFactorA = -8;
  };
  Curve Calibrate(Component& probe, std::int32_t lRestriction, double dDeltaTh = kDeltaTh,
                  double dChannel = kChannel) {
    Curve curve;
    curve.text = probe.CalculateSpanAndFactor(lRestriction, adLutX, adLutY, dDeltaTh, &fluid, kPressPa,
                                              kTempK, dChannel, curve.dSpanF, curve.dFactorA);
    return curve;
  }
  static double Item(const Component& probe, const char* sKey) {
    return automation::CDbl(probe.oData(automation::Variant(sKey))->vntValue());
  }
  std::string Signal(Component& probe, std::int32_t lRestriction, const Curve& curve, double dFlow,
                     double& dSignal) {
    double dDesired = dFlow;
    const std::string sText =
        probe.CalculateSignal(lRestriction, &fluid, kPressPa, kTempK, kDeltaTh, curve.dSpanF, curve.dFactorA,
                              kChannel, dDesired, dSignal);
    EXPECT_EQ(dDesired, dFlow);
    return sText;
  }
};

TEST_F(ProbeTest, TheCurveGivesBackTheSignalsItWasCalibratedOn) {
  const struct {
    const char* key;
    std::int32_t restriction;
    std::size_t point;  // the calibration point
    bool twelvePoints;  // a table of twelve points ends at index 11
  } cases[] = {{"451;0", 174, 12, false}, {"451;0", 174, 11, true},  {"451;1", 181, 11, false},
               {"451;1", 180, 11, true},  {"286;0", 174, 12, false}, {"294;1", 181, 12, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.restriction));
    adLutX = kLutX;
    adLutY = kLutY;
    if (c.twelvePoints) {
      // Its last flow lies outside the window only the 12 mm CTA probe asks of point 11.
      adLutX.erase(adLutX.begin() + 11);
      adLutY.erase(adLutY.begin() + 11);
    }
    const auto probe = Sensor(c.key);
    ASSERT_TRUE(probe);
    const Curve curve = Calibrate(*probe, c.restriction);
    ASSERT_EQ(curve.text, "");
    EXPECT_GT(curve.dSpanF, 0);
    EXPECT_GT(curve.dFactorA, 0);
    double dSignal = -1;
    ASSERT_EQ(Signal(*probe, c.restriction, curve, 0, dSignal), "");
    EXPECT_NEAR(dSignal, adLutX.front(), 1e-9 * adLutX.front());
    ASSERT_EQ(Signal(*probe, c.restriction, curve, adLutY[c.point], dSignal), "");
    EXPECT_NEAR(dSignal, adLutX[c.point], 1e-9 * adLutX[c.point]);
  }
}

TEST_F(ProbeTest, RevisionOneTakesTheOverTemperatureAsFactorB) {
  const auto probe = Sensor("451;1");
  ASSERT_TRUE(probe);
  // With B = delta-Th the zero-flow heater power is the first signal / 1.31, so factor A is the conductive
  // term times B over it.
  const Curve curve = Calibrate(*probe, 181);
  ASSERT_EQ(curve.text, "");
  const double dDouter = Item(*probe, "dDouter");
  const double dDinner = Item(*probe, "dDinner");
  const double dArea = std::atan(1.0) * kChannel * kChannel;
  const double dPower0 = adLutX.front() / 1.31;
  const double dExpected =
      (std::atan(1.0) * (dDouter * dDouter - dDinner * dDinner) * 16 + 0.026 * dArea) * kDeltaTh / dPower0;
  EXPECT_NEAR(curve.dFactorA, dExpected, 1e-9 * dExpected);
}

TEST_F(ProbeTest, TheInnerDiameterServesTheZelvoLinesWhateverTheChannel) {
  const auto zelvo = Sensor("294;1");
  const auto insertion = Sensor("451;1");
  ASSERT_TRUE(zelvo && insertion);
  EXPECT_EQ(Calibrate(*zelvo, 181, kDeltaTh, 0.05).dFactorA, Calibrate(*zelvo, 181, kDeltaTh, 0.08).dFactorA);
  adLutY[11] = 0.001;
  EXPECT_NE(Calibrate(*insertion, 181, kDeltaTh, 0.05).dFactorA,
            Calibrate(*insertion, 181, kDeltaTh, 0.08).dFactorA);
}

TEST_F(ProbeTest, TheZelvoHeaterIsItsInnerTubeInTheSingleNusseltCorrelation) {
  const auto zelvo = Sensor("294;1");
  ASSERT_TRUE(zelvo);
  const Curve curve = Calibrate(*zelvo, 181);
  ASSERT_EQ(curve.text, "");
  // The fluid's constant transport properties and ideal air at 0 C and 101325 Pa.
  const double dViscosity = 1.8e-5;
  const double dHeatCap = 1005.0;
  const double dConductivity = 0.026;
  const double dDensity = 101325 * 0.0289647 / (8.314462618 * 273.15);
  const double dQuarterPi = std::atan(1.0);
  const double dDinner = Item(*zelvo, "dDinner");
  const double dDouter = Item(*zelvo, "dDouter");
  const double dLheater = Item(*zelvo, "dLheater");
  const double dLchar = Item(*zelvo, "dLchar");
  const double dVelocity = adLutY.back() / (dQuarterPi * dDinner * dDinner * dDensity);
  const double dReynolds = dDensity * dVelocity * dLchar / dViscosity;
  ASSERT_GT(dReynolds, 5000);  // Zelvo 14E CTA, air above Re 5000: C 0.25, N = K 0.79
  const double dPrandtl = dHeatCap * dViscosity / dConductivity;
  const double dNusselt =
      0.25 * std::pow(dReynolds, 0.79) * std::pow(dPrandtl * dQuarterPi * dDinner / dLheater, 0.79);
  const double dH = dNusselt * dConductivity / dLchar;
  const double dBiot = dH * ((dDouter - dDinner) / 16 + Item(*zelvo, "dLins") / 0.15);
  const double dConvection = 4 * dQuarterPi * dLheater * dDinner * kDeltaTh * dH / (1 + dBiot);
  // Revision 1: factor B is delta-Th, so a signal's heater power is the signal / 1.31.
  const double dExpected = (adLutX.back() - adLutX.front()) / 1.31 / dConvection;
  EXPECT_NEAR(curve.dSpanF, dExpected, dExpected * 1e-9);
}

TEST_F(ProbeTest, FailuresComeBackAsTextAndLeaveTheOutputs) {
  const struct {
    const char* what;
    const char* key;
    std::int32_t restriction;
    std::function<void()> setUp;
    std::string text;
    double dDeltaTh = kDeltaTh;
  } cases[] = {
      {"revision 2", "286;2", 174, nullptr,
       "Factor B cannot be determined for sensor code: 286, revision code: 2"},
      {"point 11 off 50 ln/min", "451;1", 181, [&] { adLutY[11] = 0.0015; },
       "11th LUT point is not ~50 ln/min AiR, it is 0.0015 kg/s."},
      {"an empty cell", "451;1", 180, [&] { fluid.name = "N2"; },
       "Cannot find Probe 8 mm CTA constants for fluidname: N2"},
      {"a fluid the CTA probe lacks", "451;1", 180, [&] { fluid.name = "H2"; },
       "Cannot find Probe 8 mm CTA constants for fluidname: H2"},
      {"no viscosity", "451;0", 174, [&] { fluid.answers["viscosity"].letter = "N"; },
       "Viscosity of AiR could not be calculated."},
      {"no normal density", "451;0", 174, [&] { fluid.answers["density"].letter = "N"; },
       "Normal density of AiR could not be calculated."},
      {"no heat capacity", "451;0", 174, [&] { fluid.answers["heatcap"].letter = "N"; },
       "Heat capacity of AiR could not be calculated."},
      {"no conductivity", "451;0", 174, [&] { fluid.answers["thermcond"].letter = "N"; },
       "Thermal conductivity of AiR could not be calculated."},
      // What VB would fault on is raised and returned as its run-time error's text.
      {"a table without point 11", "451;1", 181,
       [&] {
         adLutX.resize(11);
         adLutY.resize(11);
       },
       "Component.CalculateSpanAndFactor:\r\nSubscript out of range"},
      {"an empty table", "451;0", 174,
       [&] {
         adLutX.clear();
         adLutY.clear();
       },
       "Component.CalculateSpanAndFactor:\r\nSubscript out of range"},
      {"no over-temperature to divide by", "451;0", 174, nullptr,
       "Component.CalculateSpanAndFactor:\r\nDivision by zero", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fluid = FluidDouble();
    adLutX = kLutX;
    adLutY = kLutY;
    if (c.setUp) c.setUp();
    const auto probe = Sensor(c.key);
    ASSERT_TRUE(probe);
    const Curve curve = Calibrate(*probe, c.restriction, c.dDeltaTh);
    EXPECT_EQ(curve.text, c.text);
    EXPECT_EQ(curve.dSpanF, -7);
    EXPECT_EQ(curve.dFactorA, -8);
  }
}

TEST_F(ProbeTest, TheSignalOfAFluidWithoutConversionConstantIsRefused) {
  const auto probe = Sensor("451;1");
  ASSERT_TRUE(probe);
  fluid.name = "H2";
  double dSignal = -5;
  EXPECT_EQ(Signal(*probe, 180, Curve{"", 1.0, 0.001}, 0.0005, dSignal),
            "No conversion constant available for fluid H2");
  EXPECT_EQ(dSignal, -5);
}

TEST_F(ProbeTest, EachCalculationsMediumAndTablesLiveUnderTheSensorForTheCallOnly) {
  const auto probe = Sensor("451;0");
  ASSERT_TRUE(probe);
  const auto linesBefore = Log("ObjTree").size();
  ASSERT_EQ(Calibrate(*probe, 174).text, "");
  double dSignal = 0;
  ASSERT_EQ(Signal(*probe, 174, Curve{"", 1.0, 0.001}, 0.0005, dSignal), "");
  const auto lines = Log("ObjTree");
  std::map<std::string, int> open;
  for (std::size_t i = linesBefore; i < lines.size(); ++i) {
    // "<depth> Init|Term <path>"
    const std::string sEntry = lines[i].substr(lines[i].find(' ') + 1);
    const std::string sPath = sEntry.substr(5);
    EXPECT_TRUE(sPath.starts_with("Client0001.App0002.oSens")) << sPath;
    open[sPath] += sEntry.starts_with("Init") ? 1 : -1;
  }
  for (const auto& [sPath, lOpen] : open) EXPECT_EQ(lOpen, 0) << sPath;
  EXPECT_NE(open.size(), 0u);
}

TEST_F(ProbeTest, NoOverTemperatureSkipsTheCurve) {
  const auto probe = Sensor("451;1");
  ASSERT_TRUE(probe);
  const Curve curve = Calibrate(*probe, 181, -1);
  EXPECT_EQ(curve.text, "");
  EXPECT_EQ(curve.dSpanF, -7);
  EXPECT_EQ(curve.dFactorA, -8);
}

TEST_F(ProbeTest, TheMaximumFlowOfTheProbeTable) {
  const auto probe = Sensor("286;0");
  ASSERT_TRUE(probe);
  std::string sFluid = "AR";
  double dMax = 0;
  std::string sUnit;
  EXPECT_EQ(probe->GetMaxFlow(0, sFluid, dMax, sUnit), "");
  EXPECT_EQ(dMax, 4);
  EXPECT_EQ(sUnit, "ln/min");
}

}  // namespace
}  // namespace KVNSensor::testing
