// The limits of the sensor component: pressures refused before a calculation, and the warnings and
// the range error of Check after it, with their exact texts and levels.

#include <gtest/gtest.h>

#include <functional>

#include "tests/sensor/sensor2/calculation_fixture.h"

namespace KVNSensor2::testing {
namespace {

class ChecksTest : public CalculationTest {
 protected:
  void CheckAt(Component& component, double dTempK, double dPress1Pa, double dFlowKgs) {
    double dPress2Pa = 100000;
    component.Check(dTempK, dPress1Pa, dPress2Pa, dFlowKgs, sPhase, sCalcInfo, fluid);
  }
};

const char* const kSeparate =
    "1 705 Sensor temperature is higher than the maximum (<value>343.15</value> <unit>K</unit>) and can only "
    "be used "
    "using separate electronics";
const char* const kAbove393 =
    "0 705 Sensor temperature is higher than the maximum (<value>393.15</value> <unit>K</unit>)";
const char* const kAbove343 =
    "0 705 Sensor temperature is higher than the maximum (<value>343.15</value> <unit>K</unit>)";
const char* const kInlet10 =
    "0 705 Sensor pressure inlet is higher than the maximum (<value>10101325</value> <unit>Pa (a)</unit>)";
const char* const kInlet20 =
    "0 705 Sensor pressure inlet is higher than the maximum (<value>20101325</value> <unit>Pa (a)</unit>)";

TEST_F(ChecksTest, PressureAndTemperatureLimitsBySensorCode) {
  const struct {
    const char* what;
    std::int32_t combination;
    double tempK, press1Pa;
    std::vector<std::string> warnings;
  } cases[] = {
      {"482 at 350 K", 510, 350, 200000, {kSeparate}},
      {"482 at 400 K", 510, 400, 200000, {kAbove393}},
      {"482 at the limits", 510, 343.15, 10101325, {}},
      {"482 above the inlet limit", 510, 293.15, 10101326, {kInlet10}},
      {"488", 548, 350, 10101326, {kInlet10, kAbove343}},
      {"489 has no temperature test", 549, 500, 20101326, {kInlet20}},
      {"485 at the limits", 544, 343.15, 20101325, {}},
      {"286 has no test", 535, 500, 1e9, {}},
  };
  for (const auto& c : cases) {
    oDebug->ClearWarning();
    CheckAt(*Pair(c.combination), c.tempK, c.press1Pa, 1e-5);
    EXPECT_EQ(Warnings(), c.warnings) << c.what;
  }
}

TEST_F(ChecksTest, TheStoredRangeOfSensorOnlyRestrictions) {
  SetItem(501, kSensorMax, "0.001");
  const std::string sMax =
      "0 703 Flow (<value>0.0010001</value> <unit>kg/s</unit>) is higher than the maximum full scale sensor "
      "flow "
      "(<value>0.001</value> <unit>kg/s</unit>)";
  const struct {
    const char* what;
    std::int32_t combination, revision;
    double flowKgs;
    std::vector<std::string> warnings;
  } cases[] = {
      {"within the relative excess", 501, 1, 0.00100004, {}},
      {"above the maximum", 501, 1, 0.0010001, {sMax}},
      {"below both minima",
       501,
       1,
       1e-7,
       {"1 704 Flow (<value>1E-07</value> <unit>kg/s</unit>) is less than the minimum full scale sensor flow "
        "(<value>5E-07</value> <unit>kg/s</unit>)",
        "0 704 Flow (<value>1E-07</value> <unit>kg/s</unit>) is less than the minimum recommended sensor "
        "flow "
        "(<value>5.55555555555556E-06</value> <unit>kg/s</unit>)"}},
      {"485 revision 1 recommends 0.1 g/h",
       555,
       1,
       1e-8,
       {"1 704 Flow (<value>1E-08</value> <unit>kg/s</unit>) is less than the minimum full scale sensor flow "
        "(<value>2E-07</value> <unit>kg/s</unit>)",
        "0 704 Flow (<value>1E-08</value> <unit>kg/s</unit>) is less than the minimum recommended sensor "
        "flow "
        "(<value>2.77777777777778E-08</value> <unit>kg/s</unit>)"}},
      {"483 recommends nothing", 556, 0, 6e-7, {}},
  };
  for (const auto& c : cases) {
    oDebug->ClearWarning();
    CheckAt(*Pair(c.combination, c.revision), 293.15, 200000, c.flowKgs);
    EXPECT_EQ(Warnings(), c.warnings) << c.what;
  }
}

TEST_F(ChecksTest, AStoredRangeInAnotherUnitIsNotComparedAsKgs) {
  SetItem(501, kMinMaxUnit, "mln/min");
  CheckAt(*Pair(501, 1), 293.15, 200000, 1.0);
  EXPECT_TRUE(Warnings().empty());
  CheckAt(*Pair(501, 1), 293.15, 200000, 1e-7);
  ASSERT_EQ(Warnings().size(), 1u);
  EXPECT_TRUE(Warnings()[0].starts_with("0 704 ")) << Warnings()[0];
}

TEST_F(ChecksTest, ARestrictionOtherThan67WithAStoredRangeFailsAfterTheLimitWarnings) {
  const auto component = Pair(507);  // sensor 482 with restriction 66
  const auto failure = Failure([&] { CheckAt(*component, 400, 10101326, 1e-5); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(731));
  EXPECT_EQ(failure->Description(),
            "Sensor range is unknown for sensor Capillary K482 and restriction Sensor only, low range.");
  EXPECT_TRUE(failure->Source().starts_with("KVNSensor2_CompSensor.Check:")) << failure->Source();
  EXPECT_EQ(Warnings(), (std::vector<std::string>{kInlet10, kAbove393}));
}

TEST_F(ChecksTest, PressuresThatCannotBeRightEndTheCalculation) {
  const auto component = Pair(504, 1);  // a K-factor sensor
  const struct {
    const char* what;
    std::function<void()> call;
    std::int32_t error;
    const char* text;
  } cases[] = {
      {"-1/-5", [&] { component->CalculatePress1Pa(293.15, -5, 1e-5, sPhase, sCalcInfo, fluid); },
       UserError(712), "Sensor outlet pressure is equal or less than <value>0</value> <unit>Pa (a)</unit>"},
      {"-0.5 inlet", [&] { component->CalculatePress2Pa(293.15, -0.5, 1e-5, sPhase, sCalcInfo, fluid); },
       UserError(711), "Sensor inlet pressure is equal or less than <value>0</value> <unit>Pa (a)</unit>"},
      {"100000/200000",
       [&] { component->CalculateFlowKgs(293.15, 100000, 200000, sPhase, sCalcInfo, fluid); }, UserError(713),
       "Sensor pressure difference (inlet-outlet = <value>-100000) is equal or less than <value>0</value> "
       "<unit>Pa (d)</unit>"},
      // 0/0 passes the checks; the flow equation then divides its zero pressure difference by the
      // inlet pressure 0, which VB reports as Overflow.
      {"0/0", [&] { component->CalculateFlowKgs(293.15, 0, 0, sPhase, sCalcInfo, fluid); },
       automation::error::kOverflow, "Overflow"},
  };
  for (const auto& c : cases) {
    const auto failure = Failure(c.call);
    ASSERT_TRUE(failure) << c.what;
    EXPECT_EQ(failure->Number(), c.error) << c.what;
    EXPECT_EQ(failure->Description(), c.text) << c.what;
  }
  const auto failure = Failure(cases[0].call);
  EXPECT_EQ(failure->Source(),
            "KVNSensor2_CompSensor.CalculatePress1Pa:KVNSensor2_CompSensor.Calculate:KVNSensor2_CompSensor."
            "InitializeCalculation:KVNSensor2_CompSensor.CheckPressures:KVNSensor2");
}

}  // namespace
}  // namespace KVNSensor2::testing
