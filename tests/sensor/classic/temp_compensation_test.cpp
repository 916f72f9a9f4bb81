#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sensor/classic/table_interpolation.h"
#include "sensor/classic/temp_compensation_model.h"
#include "tests/sensor/classic/classic_test_environment.h"

namespace KVNSensor::testing {
namespace {

constexpr const char* kPotmeterFailed = "Calculation of potmeter for sensor temperature compensation failed.";
constexpr const char* kConversionFailed =
    "CalculatePotmeterValue:Error converting Temp/Resistance lookuptable points";

// The tables an instrument holds for sensor 250 from 10 to 40 C: a heater of 100 ohm and a sensor
// of 1000 ohm at 0 C, rising by 0.39 % and 0.35 % per K. With the sensor's bridge (8000 + 4 p ohm
// against 1000 ohm, M 1.1) delta-Th is (R / 100 - 1) / 0.0039 + 273.15 - T with
// R = 1000 / (8000 + 4 p) × Rsensor(T); a fluid whose viscosity alone rises by 0.07 % per K drifts
// by 100 × (1 - 3.3) / 3.3 × 0.0007 % per K, which the sensor's drift cancels best at setting 202.
class TempCompensationTest : public ClassicTestEnvironment {
 protected:
  void SetViscositySlope(double dPerK) {
    fluid.answers["viscosity"].value = [dPerK](double dTempK, double) {
      return 1.8e-5 * (1 + dPerK * (dTempK - 303.15));
    };
  }
  std::string Potmeter(double& dResult) {
    return sensor->CalculateTemperatureCompensation(&fluid, adTemp, 101325, adRheater, adRsensor, dResult);
  }
  void ExpectResampled() const {
    EXPECT_EQ(adTemp, (std::vector<double>{273.15, 283.15, 293.15, 303.15, 313.15, 323.15}));
    const double adSensor[] = {1000, 1035, 1070, 1105, 1140, 1175};
    const double adHeater[] = {100, 103.9, 107.8, 111.7, 115.6, 119.5};
    ASSERT_EQ(adRsensor.size(), 6u);
    ASSERT_EQ(adRheater.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_NEAR(adRsensor[i], adSensor[i], 1e-9);
      EXPECT_NEAR(adRheater[i], adHeater[i], 1e-9);
    }
  }

  std::shared_ptr<Component> sensor = Sensor("250");
  std::vector<double> adTemp{283.15, 293.15, 303.15, 313.15};
  std::vector<double> adRheater{103.9, 107.8, 111.7, 115.6};
  std::vector<double> adRsensor{1035, 1070, 1105, 1140};
};

TEST_F(TempCompensationTest, TheSettingWhereTheDriftsCancelBest) {
  ASSERT_TRUE(sensor);
  SetViscositySlope(0.0007);
  double dResult = -7;
  EXPECT_EQ(Potmeter(dResult), "");
  EXPECT_EQ(dResult, 202);
  ExpectResampled();
}

TEST_F(TempCompensationTest, DeltaThOfASettingAtATemperature) {
  ASSERT_TRUE(sensor);
  double dDeltaTh = 0;
  EXPECT_EQ(sensor->CalculateDeltaTh(adTemp, adRsensor, adRheater, 202, 303.15, dDeltaTh), "");
  EXPECT_NEAR(dDeltaTh, 35.26700668390038, 1e-9);
  ExpectResampled();
  // Halves go to the even setting: 201.5 is 202, 202.5 is 202 too.
  for (const double dSetting : {201.5, 202.5}) {
    EXPECT_EQ(sensor->CalculateDeltaTh(adTemp, adRsensor, adRheater, dSetting, 303.15, dDeltaTh), "");
    EXPECT_NEAR(dDeltaTh, 35.26700668390038, 1e-9) << dSetting;
  }
}

TEST_F(TempCompensationTest, ABestSettingAtEitherEndOrAFluidThatFailsGivesThePotmeterFailure) {
  ASSERT_TRUE(sensor);
  const struct {
    const char* what;
    std::function<void()> setUp;
  } cases[] = {
      {"best at 255", [&] { SetViscositySlope(-0.02657226064255844 / 69.69696969696969); }},
      {"best at 0", [&] { SetViscositySlope(0.1764039236293561 / 69.69696969696969); }},
      {"fluid fails", [&] { fluid.answers["heatcap"].error = "No heat capacity here"; }},
      {"no conductivity", [&] { fluid.answers["thermcond"].letter = "N"; }},
      {"no viscosity", [&] { fluid.answers["viscosity"].letter = "N"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fluid = FluidDouble();
    c.setUp();
    double dResult = -7;
    EXPECT_EQ(Potmeter(dResult), kPotmeterFailed);
    const std::string sWhat = c.what;
    if (sWhat.starts_with("best")) {
      EXPECT_EQ(dResult, sWhat == "best at 0" ? 0 : 255);
    } else {
      EXPECT_EQ(dResult, -7);
    }
  }
}

// From setting 10 on, a steeper potentiometer takes the heater below the fluid at 50 C.
class SteepBridgeTest : public TempCompensationTest {
 protected:
  SteepBridgeTest() {
    ChangeLookup(
        "UPDATE comp_tblData SET DataValue = '190' WHERE CompTypeCode = 250 AND CompCode = 563 AND "
        "DataNameCode = 2546");
    KVNLookupDB::State().cache.Clear();
    steep = Sensor("250");
  }
  std::shared_ptr<Component> steep;
};

TEST_F(SteepBridgeTest, ANegativeDeltaThEndsTheScanWithTheConversionText) {
  ASSERT_TRUE(steep);
  SetViscositySlope(0.0007);
  double dResult = -7;
  EXPECT_EQ(steep->CalculateTemperatureCompensation(&fluid, adTemp, 101325, adRheater, adRsensor, dResult),
            kConversionFailed);
  EXPECT_EQ(dResult, -7);
  EXPECT_TRUE(IsUsableDeltaTh(-0.000005));
  EXPECT_FALSE(IsUsableDeltaTh(-0.00001));
  EXPECT_TRUE(IsUsableDeltaTh(0));
}

TEST_F(TempCompensationTest, AOnePointTableIsLeftAsItWas) {
  ASSERT_TRUE(sensor);
  adTemp = {293.15};
  adRheater = {107.8};
  adRsensor = {1070};
  double dResult = -7;
  EXPECT_EQ(Potmeter(dResult), kConversionFailed);
  EXPECT_EQ(dResult, -7);
  double dDeltaTh = 0;
  EXPECT_EQ(sensor->CalculateDeltaTh(adTemp, adRsensor, adRheater, 100, 293.15, dDeltaTh), "");
  EXPECT_EQ(dDeltaTh, -1);
  EXPECT_EQ(adTemp, std::vector<double>{293.15});
  EXPECT_EQ(adRheater, std::vector<double>{107.8});
  EXPECT_EQ(adRsensor, std::vector<double>{1070});
}

TEST(TableInterpolationTest, APointGivesItsPartnerAndOutsideTheTableTheOutermostLineCarriesOn) {
  const std::vector<double> adX{1.0, 2.0, 4.0, 8.0};
  const std::vector<double> adY{10.1, 20.3, 40.7, 81.1};
  for (std::size_t i = 0; i < adX.size(); ++i) EXPECT_EQ(Interpolate(adX[i], adX, adY), adY[i]);
  EXPECT_DOUBLE_EQ(Interpolate(3.0, adX, adY), 30.5);
  EXPECT_NEAR(Interpolate(0.0, adX, adY), 10.1 - 10.2, 1e-12);   // the first two points
  EXPECT_NEAR(Interpolate(10.0, adX, adY), 81.1 + 20.2, 1e-12);  // the last two
  EXPECT_EQ(LookUpHeaterTemperature(4.0, adY, adX), 40.7);
  EXPECT_EQ(Interpolate(5.0, {1.0}, {3.0}), -1);
  EXPECT_EQ(Interpolate(5.0, {}, {}), -1);
  EXPECT_EQ(Interpolate(9.0, {1.0, 2.0, 2.0}, {3.0, 4.0, 5.0}), -1);  // equal last points
}

}  // namespace
}  // namespace KVNSensor::testing
