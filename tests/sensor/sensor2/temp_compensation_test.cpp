// The temperature compensation of the sensor component: the potentiometer setting whose sensor
// drift best cancels the fluid's, delta-Th at one setting, and the resampling of the caller's
// tables onto 0 to 50 °C.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/lookup/library_state.h"
#include "tests/sensor/sensor2/calculation_fixture.h"

namespace KVNSensor2::testing {
namespace {

constexpr std::int32_t kMfactor = 2544;
constexpr std::int32_t kRbSensorA = 2545;
constexpr std::int32_t kRbSensorB = 2546;
constexpr std::int32_t kRbSensorC = 2547;
constexpr std::int32_t kRbHeater = 2549;
constexpr std::int32_t kRdeltaT = 2550;
constexpr double kCompensationPressPa = 101325;

const std::vector<double> kGrid{273.15, 283.15, 293.15, 303.15, 313.15, 323.15};

// A property that has one value at the fluid drift's lower temperature (303.15 K) and another at
// its upper one (333.15 K).
FluidDouble::Property Step(double dLower, double dUpper) {
  return [=](double dTempK, double) { return dTempK < 320 ? dLower : dUpper; };
}

class TempCompensationTest : public CalculationTest {
 protected:
  // The sample combination's bridge (M 1.1, Rb = 940 + 0.35 p, heater constant 1000, 10 ohm added to
  // the sensor) with heater and sensor of the same platinum-like wire, measured from 5 to 45 °C,
  // and air-like properties.
  TempCompensationTest() {
    fluid.heatCapacity = Step(1006, 1007.5);
    fluid.viscosity = Step(1.86e-5, 2.00508e-5);
    fluid.thermalConductivity = Step(0.0265, 0.028726);
  }

  // A fluid whose properties change only in viscosity, giving the fluid drift the test needs.
  void ViscosityOnly(double dUpper) {
    fluid.heatCapacity = Step(1006, 1006);
    fluid.viscosity = Step(1.86e-5, dUpper);
    fluid.thermalConductivity = Step(0.0265, 0.0265);
  }

  double Potmeter() {
    adTemp = {278.15, 288.15, 298.15, 308.15, 318.15};
    adRheater = {101.95, 105.85, 109.75, 113.65, 117.55};
    adRsensor = adRheater;
    return Pair(501, 1)->CalculateTemperatureCompensation(fluid, adTemp, kCompensationPressPa, adRheater,
                                                          adRsensor);
  }

  std::optional<automation::RuntimeError> PotmeterFailure() {
    return Failure([&] { Potmeter(); });
  }

  // A bridge constant of the combination, read afresh by the next component.
  void SetBridge(std::int32_t lDataNameCode, const std::string& sValue) const {
    SetItem(501, lDataNameCode, sValue);
    KVNLookupDB::State().cache.Clear();
  }

  std::int32_t HeldWarnings700() const {
    std::int32_t count = 0;
    for (const auto& warning : Warnings()) {
      count +=
          warning ==
          "0 700 Error converting temperature/resistance lookup table points; is the sensor data correct?";
    }
    return count;
  }

  std::vector<double> adTemp;
  std::vector<double> adRheater;
  std::vector<double> adRsensor;
};

void ExpectPotmeterFailed(const std::optional<automation::RuntimeError>& failure) {
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(700));
  EXPECT_EQ(failure->Description(), "Calculation of potmeter for sensor temperature compensation failed.");
  EXPECT_TRUE(failure->Source().starts_with(
      "KVNSensor2_CompSensor.CalculateTemperatureCompensation:TempCompensationModel.CalculatePotmeterValue:"))
      << failure->Source();
}

TEST_F(TempCompensationTest, TheSettingWhoseDriftBestCancelsTheFluidsLiesInsideTheRange) {
  EXPECT_EQ(Potmeter(), 163);
  EXPECT_TRUE(Warnings().empty());
  // Six calls, each starting from "Q": viscosity, heat capacity and conductivity at 303.15 K,
  // then at 333.15 K.
  EXPECT_EQ(fluid.calls,
            (std::vector<std::string>{"viscosity 303.15 101325 Q", "heat capacity 303.15 101325 Q",
                                      "conductivity 303.15 101325 Q", "viscosity 333.15 101325 Q",
                                      "heat capacity 333.15 101325 Q", "conductivity 333.15 101325 Q"}));
}

TEST_F(TempCompensationTest, EqualDriftsGiveTheLowerSetting) {
  // Rb = 1000 - 0.99609375 p + p²/256 is lowest midway between settings 127 and 128, and the same
  // at both.
  SetBridge(kRbSensorA, "1000");
  SetBridge(kRbSensorB, "-0.99609375");
  SetBridge(kRbSensorC, "0.00390625");
  ViscosityOnly(1.975e-5);
  EXPECT_EQ(Potmeter(), 127);
}

TEST_F(TempCompensationTest, ADeltaThTurningNegativeEndsTheScanWithWarning700HeldOnce) {
  SetBridge(kRbSensorB, "0.72");  // delta-Th at 50 °C is negative from setting 200 on
  EXPECT_EQ(Potmeter(), 79);
  EXPECT_EQ(Potmeter(), 79);
  EXPECT_EQ(HeldWarnings700(), 1);
}

TEST_F(TempCompensationTest, ANegativeDeltaThAtSetting0HoldsWarning700AndRaisesUserError700) {
  SetBridge(kRbSensorA, "1100");
  ExpectPotmeterFailed(PotmeterFailure());
  EXPECT_EQ(HeldWarnings700(), 1);
}

TEST_F(TempCompensationTest, ABestSettingAtTheEndOfTheRangeIsRejected) {
  ViscosityOnly(1.7395e-5);  // the drifts come closest at setting 255
  ExpectPotmeterFailed(PotmeterFailure());
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(TempCompensationTest, ADriftOfExactly0Point1IsNoCandidate) {
  // Rb = 1000 + 0.78125 p - p²/256 is highest at setting 100, where the drift is exactly 0.1 and
  // everywhere else above it; with a slightly larger factor M setting 100 qualifies.
  SetBridge(kRbSensorA, "1000");
  SetBridge(kRbSensorB, "0.78125");
  SetBridge(kRbSensorC, "-0.00390625");
  SetBridge(kRbHeater, "1082.9519382151886");
  ViscosityOnly(1.86e-5);
  SetBridge(kMfactor, "1.0999999999999712");
  ExpectPotmeterFailed(PotmeterFailure());
  SetBridge(kMfactor, "1.1");
  EXPECT_EQ(Potmeter(), 100);
}

TEST_F(TempCompensationTest, ADeltaThOfExactly0At293KelvinDividesByZero) {
  SetBridge(kRbSensorA, "1000");
  SetBridge(kRbSensorB, "0");
  SetBridge(kRdeltaT, "0");
  const auto failure = PotmeterFailure();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kDivisionByZero);
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(TempCompensationTest, AFluidThatCannotGiveAPropertyFailsWithUserError700) {
  fluid.heatCapacityLetter = "N";
  const auto failure = PotmeterFailure();
  ExpectPotmeterFailed(failure);
  EXPECT_NE(failure->Source().find("TempCompensationModel.CalculateTempDriftFluid:"), std::string::npos)
      << failure->Source();
  EXPECT_EQ(fluid.calls,
            (std::vector<std::string>{"viscosity 303.15 101325 Q", "heat capacity 303.15 101325 Q"}));
}

class DeltaThTest : public TempCompensationTest {
 protected:
  double DeltaTh(double dSetting, double dTempK) {
    adTemp = {283.15, 293.15, 303.15, 313.15};
    adRsensor = {110, 121, 133, 146};
    adRheater = {110, 121, 133, 146};
    return Pair(501, 1)->CalculateDeltaTh(adTemp, adRsensor, adRheater, dSetting, dTempK);
  }
};

TEST_F(DeltaThTest, TheTablesAreExtendedLinearlyTo0And50DegreesAndReplacedInPlace) {
  DeltaTh(100, 300);
  EXPECT_EQ(adTemp, kGrid);
  ASSERT_EQ(adRsensor.size(), 6u);
  ASSERT_EQ(adRheater.size(), 6u);
  const std::vector<double> expected{99, 110, 121, 133, 146, 159};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(adRsensor[i], expected[i], 1e-9) << i;
    EXPECT_NEAR(adRheater[i], expected[i], 1e-9) << i;
  }
}

TEST_F(DeltaThTest, ATableOnTheGridComesBackUnchanged) {
  adTemp = kGrid;
  adRsensor = {100, 103.9, 107.8, 111.7, 115.6, 119.5};
  adRheater = {50, 52.5, 55, 58, 61, 64.5};
  const auto sensor = adRsensor;
  const auto heater = adRheater;
  Pair(501, 1)->CalculateDeltaTh(adTemp, adRsensor, adRheater, 10, 300);
  EXPECT_EQ(adTemp, kGrid);
  for (std::size_t i = 0; i < kGrid.size(); ++i) {
    EXPECT_NEAR(adRsensor[i], sensor[i], 1e-12) << i;
    EXPECT_NEAR(adRheater[i], heater[i], 1e-12) << i;
  }
}

TEST_F(DeltaThTest, TheSettingIsRoundedHalfToEven) {
  EXPECT_EQ(DeltaTh(126.5, 300), DeltaTh(126, 300));
  EXPECT_EQ(DeltaTh(127.5, 300), DeltaTh(128, 300));
  EXPECT_NE(DeltaTh(127, 300), DeltaTh(128, 300));
  const auto failure = Failure([&] { DeltaTh(40000, 300); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), automation::error::kOverflow);
}

TEST_F(DeltaThTest, DeltaThIsTheHeaterTemperatureAboveTheFluid) {
  // Rb(p) = 940 + 0.35 p; the heater balances at 1000 / Rb (Rs + 10) on the same wire.
  const double dRbridge = 940 + 0.35 * 60;
  const double dRsensor = 121 + (133 - 121) * (300 - 293.15) / 10;
  const double dRheater = 1000 / dRbridge * (dRsensor + 10);
  ASSERT_GT(dRheater, 133);
  ASSERT_LT(dRheater, 146);
  const double dHeaterK = 303.15 + (dRheater - 133) / (146 - 133) * 10;
  EXPECT_NEAR(DeltaTh(60, 300), dHeaterK - 300, 1e-9);
}

TEST_F(DeltaThTest, AOnePointTableFailsWith770BeforeAnythingElse) {
  const struct {
    std::vector<double> temps, sensor, heater;
  } cases[] = {{{293.15}, {121}, {121}}, {{}, {}, {}}};
  for (const auto& c : cases) {
    adTemp = c.temps;
    adRsensor = c.sensor;
    adRheater = c.heater;
    const auto component = Pair(501, 1);
    auto failure = Failure([&] { component->CalculateDeltaTh(adTemp, adRsensor, adRheater, 10, 300); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(770));
    EXPECT_EQ(failure->Description(), "Cannot interpole using 1 point table.");
    EXPECT_EQ(failure->Source(),
              "KVNSensor2_CompSensor.CalculateDeltaTh:TempCompensationModel.CalcDeltaThFromRawSensorData:"
              "TempCompensationModel.Interpolate:TempCompensationModel.SearchNearestPoints:KVNSensor2");
    EXPECT_EQ(adTemp, c.temps);
    failure = Failure([&] {
      component->CalculateTemperatureCompensation(fluid, adTemp, kCompensationPressPa, adRheater, adRsensor);
    });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(770));
    EXPECT_TRUE(fluid.calls.empty());
  }
}

}  // namespace
}  // namespace KVNSensor2::testing
