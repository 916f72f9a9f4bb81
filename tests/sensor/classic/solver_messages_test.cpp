#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tests/sensor/classic/classic_test_environment.h"

namespace KVNSensor::testing {
namespace {

constexpr double kMessagesTempK = 293.15;

class SolverMessagesTest : public ClassicTestEnvironment {
 protected:
  void SetPairItem(std::int32_t lPair, std::int32_t lDataNameCode, const std::string& sValue) const {
    ChangeLookup("UPDATE comp_tblData SET DataValue = '" + sValue +
                 "' WHERE CompTypeCode = 250 AND CompCode = " + std::to_string(lPair) +
                 " AND DataNameCode = " + std::to_string(lDataNameCode));
  }
  void MakeLiquid() {
    fluid.name = "H2O";
    fluid.phase = "l";
    fluid.answers["density"].value = [](double, double) { return 998.2; };
    fluid.answers["viscosity"].value = [](double, double) { return 1.0e-3; };
  }
};

enum class Kind { kResult, kWarning };
enum class Sought { kFlow, kPress1, kPress2 };

TEST_F(SolverMessagesTest, EachMessageStopsTheSolverAsResultOrAsWarning) {
  const double dJustAbove = std::nextafter(100000.0, 200000.0);
  const struct {
    const char* what;
    std::function<void()> setUp;
    Sought sought;
    double a, b;  // the two given values in argument order
    Kind kind;
    std::string text;
  } cases[] = {
      {"inlet and flow sought", nullptr, Sought::kFlow, -1, 100000, Kind::kWarning,
       "Unknown sensor calculation"},
      {"zero temperature", nullptr, Sought::kPress1, 100000, 1e-5, Kind::kWarning,
       "Temperature is equal to or less than 0 K"},
      {"negative flow", nullptr, Sought::kPress1, 100000, -1e-5, Kind::kWarning,
       "Flow is less than <value>0</value> <unit>kg/s</unit>"},
      {"negative inlet", nullptr, Sought::kFlow, -5, 100000, Kind::kWarning,
       "Sensor inlet pressure is equal or less than <value>0</value> <unit>Pa (a)</unit>"},
      {"inlet of 0 below the outlet", nullptr, Sought::kFlow, 0, 100000, Kind::kWarning,
       "Sensor delta pressure (inlet-outlet) is equal or less than <value>0</value> <unit>Pa (d)</unit>"},
      {"negative outlet", nullptr, Sought::kFlow, 200000, -5, Kind::kWarning,
       "Sensor outlet pressure is equal or less than <value>0</value> <unit>Pa (a)</unit>"},
      {"inlet below outlet", nullptr, Sought::kFlow, 100000, 200000, Kind::kWarning,
       "Sensor delta pressure (inlet-outlet) is equal or less than <value>0</value> <unit>Pa (d)</unit>"},
      {"no pressure for the density", nullptr, Sought::kPress1, 0, 1e-5, Kind::kWarning,
       "Invalid pressure for density calculation"},
      {"no normal density", [&] { fluid.answers["density"].letter = "N"; }, Sought::kFlow, 200000, 100000,
       Kind::kWarning, "Normal density of AiR could not be calculated."},
      {"no liquid density",
       [&] {
         MakeLiquid();
         fluid.answers["density"].letter = "N";
       },
       Sought::kFlow, 200000, 100000, Kind::kWarning, "Density of H2O could not be calculated."},
      {"no liquid viscosity",
       [&] {
         MakeLiquid();
         fluid.answers["viscosity"].letter = "N";
       },
       Sought::kFlow, 200000, 100000, Kind::kWarning, "Viscosity of H2O could not be calculated."},
      {"inlet below outlet within 15 digits", nullptr, Sought::kFlow, 100000, dJustAbove, Kind::kWarning,
       "Sensor inlet pressure cannot be less than sensor outlet pressure."},
      {"gas outlet", nullptr, Sought::kPress2, 101000, 2.4e-5, Kind::kResult,
       "Cannot calculate sensor pressure outlet (Pressure inlet too low? Flow too high?)"},
      {"liquid outlet", [&] { MakeLiquid(); }, Sought::kPress2, 100, 2e-5, Kind::kResult,
       "Cannot calculate sensor pressure outlet. (Flow too high?)"},
      {"a fluid's own failure", [&] { fluid.answers["density"].error = "No density here"; }, Sought::kFlow,
       200000, 100000, Kind::kResult, "No density here"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fluid = FluidDouble();
    if (c.setUp) c.setUp();
    const auto sensor = Sensor("481;1");
    ASSERT_TRUE(sensor);
    const double dTempK = std::string(c.what) == "zero temperature" ? 0.0 : kMessagesTempK;
    const auto warningsBefore = Log("Warning").size();
    double dResult = 7;
    sWarning = "old";
    std::string sText;
    switch (c.sought) {
      case Sought::kFlow:
        sText = sensor->CalculateFlow(dTempK, c.a, c.b, sCalcInfo, &fluid, dResult, sWarning);
        break;
      case Sought::kPress1:
        sText = sensor->CalculatePress1(dTempK, c.a, c.b, sCalcInfo, &fluid, dResult, sWarning);
        break;
      case Sought::kPress2:
        sText = sensor->CalculatePress2(dTempK, c.a, c.b, sCalcInfo, &fluid, dResult, sWarning);
        break;
    }
    EXPECT_EQ(dResult, -1);
    if (c.kind == Kind::kResult) {
      EXPECT_EQ(sText, c.text);
      EXPECT_EQ(sWarning, "");
    } else {
      EXPECT_EQ(sText, "");
      EXPECT_EQ(sWarning, c.text);
      const auto warnings = Log("Warning");
      ASSERT_GT(warnings.size(), warningsBefore);
      EXPECT_EQ(warnings.back(), c.text);
    }
  }
}

TEST_F(SolverMessagesTest, AWarningIsLoggedWhereItArisesAndAgainWhenPassedOn) {
  const auto sensor = Sensor("481;1");
  ASSERT_TRUE(sensor);
  double dFlow = 0;
  ASSERT_EQ(sensor->CalculateFlow(kMessagesTempK, 100000, 200000, sCalcInfo, &fluid, dFlow, sWarning), "");
  const std::string sDelta =
      "Sensor delta pressure (inlet-outlet) is equal or less than <value>0</value> <unit>Pa (d)</unit>";
  std::vector<std::string> stopping;
  for (const auto& sLine : Log("Warning")) {
    if (!sLine.starts_with("(Ignorable) ")) stopping.push_back(sLine);
  }
  EXPECT_EQ(stopping, (std::vector<std::string>{sDelta, sDelta}));
}

TEST_F(SolverMessagesTest, ALiquidWithoutAViscousTermHasNoFlowAgainstAnOutletWithin15Digits) {
  SetPairItem(501, 2516, "0");
  MakeLiquid();
  const auto sensor = Sensor("481;1");
  ASSERT_TRUE(sensor);
  double dFlow = 0;
  EXPECT_EQ(sensor->CalculateFlow(kMessagesTempK, 100000, std::nextafter(100000.0, 200000.0), sCalcInfo,
                                  &fluid, dFlow, sWarning),
            "Cannot calculate sensor flow");
  EXPECT_EQ(dFlow, -1);
}

TEST_F(SolverMessagesTest, ALiquidWithoutAQuadraticTermFailsTheDivisionWithItsText) {
  SetPairItem(501, 2517, "0");
  fluid.phase = "l";
  const auto sensor = Sensor("481;1");
  ASSERT_TRUE(sensor);
  double dFlow = 0;
  const std::string sText =
      sensor->CalculateFlow(kMessagesTempK, 200000, 100000, sCalcInfo, &fluid, dFlow, sWarning);
  EXPECT_TRUE(sText.starts_with("CompSensor.Calculate:")) << sText;
  // Without K2 the root is (-K1 μ + K1 μ) / 0: 0 / 0, which VB reports as Overflow.
  EXPECT_NE(sText.find("Overflow"), std::string::npos) << sText;
  EXPECT_EQ(dFlow, -1);
}

TEST_F(SolverMessagesTest, AnInletPressureSearchThatNeverMeetsTheFlowStopsAfter100Passes) {
  MakeLiquid();
  // A density that swings by 5 % over a few pascals: the flow computed back at an inlet pressure never
  // matches the one the pressure was found for.
  fluid.answers["density"].value = [](double, double dPressPa) {
    return 998.2 * (1 + 0.05 * std::sin(dPressPa));
  };
  const auto sensor = Sensor("481;1");
  ASSERT_TRUE(sensor);
  double dPress1 = 7;
  EXPECT_EQ(sensor->CalculatePress1(kMessagesTempK, 100000, 2e-5, sCalcInfo, &fluid, dPress1, sWarning),
            "Failed to calculate sensor pressure inlet (max. iterations exceeded)");
  EXPECT_EQ(dPress1, -1);
  EXPECT_EQ(sWarning, "");
  // Each pass asks the density at its pressure and again inside the flow it computes back.
  EXPECT_EQ(std::count_if(fluid.calls.begin(), fluid.calls.end(),
                          [](const std::string& sCall) { return sCall.starts_with("density"); }),
            200);
}

class FlowRangeTest : public ClassicTestEnvironment {};

TEST_F(FlowRangeTest, TheStoredRangeGivesIgnorableMessagesInTheUnitOfItsGroup) {
  const double dLnMinMax = 2.5e-5 * 60000 / 1.29302250387717;
  const struct {
    const char* key;
    double flow;
    std::string message;
  } cases[] = {
      {"250", 0.0011, "Flow is larger than maximum sensor flow (<value>3600</value> <unit>g/h</unit>)"},
      {"250", 1e-5, "Flow is less than minimum sensor flow (<value>72</value> <unit>g/h</unit>)"},
      {"481;1", 3e-5,
       "Flow is larger than maximum sensor flow (<value>" + automation::CStr(automation::Variant(dLnMinMax)) +
           "</value> <unit>ln/min</unit>)"},
      {"481;1", 4e-7,
       "Flow is less than minimum sensor flow (<value>" +
           automation::CStr(automation::Variant(2.5e-5 / 50 * 60000 / 1.29302250387717)) +
           "</value> <unit>ln/min</unit>)"},
      {"482", 1e-3, ""},  // no stored range
      {"492", 1e-3, ""},  // a pressure range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.flow));
    const auto sensor = Sensor(c.key);
    ASSERT_TRUE(sensor);
    const auto warningsBefore = Log("Warning").size();
    sIgnorable.clear();
    double dPress2 = 0;
    ASSERT_EQ(sensor->CalculatePress2(kMessagesTempK, 2e7, c.flow, sCalcInfo, &fluid, dPress2, sWarning,
                                      &sIgnorable),
              "");
    EXPECT_EQ(sWarning, "");
    EXPECT_EQ(sIgnorable, c.message);
    const auto warnings = Log("Warning");
    if (c.message.empty()) {
      EXPECT_EQ(warnings.size(), warningsBefore);
    } else {
      ASSERT_EQ(warnings.size(), warningsBefore + 1);
      EXPECT_EQ(warnings.back(), "(Ignorable) " + c.message);
    }
  }
}

TEST_F(FlowRangeTest, AMessageIsCollectedOnceAndAnotherAppendedAfterALineBreak) {
  const auto sensor = Sensor("250");
  ASSERT_TRUE(sensor);
  double dPress1 = 0;
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(sensor->CalculatePress1(kMessagesTempK, 100000, 0.0011, sCalcInfo, &fluid, dPress1, sWarning,
                                      &sIgnorable),
              "");
  }
  const std::string sLarger =
      "Flow is larger than maximum sensor flow (<value>3600</value> <unit>g/h</unit>)";
  EXPECT_EQ(sIgnorable, sLarger);
  // A flow that cannot be computed keeps -1, which is below the minimum.
  double dFlow = 0;
  ASSERT_EQ(
      sensor->CalculateFlow(kMessagesTempK, 100000, 200000, sCalcInfo, &fluid, dFlow, sWarning, &sIgnorable),
      "");
  EXPECT_EQ(dFlow, -1);
  EXPECT_NE(sWarning, "");
  // The stopping warning came after: the ignorable text is kept as it was.
  EXPECT_EQ(sIgnorable,
            sLarger + "\r\nFlow is less than minimum sensor flow (<value>72</value> <unit>g/h</unit>)");
  // The inlet-pressure search logs the message of its last pass too; the repeat is not logged.
  EXPECT_EQ(Log("Warning").size(), 5u);
}

}  // namespace
}  // namespace KVNSensor::testing
