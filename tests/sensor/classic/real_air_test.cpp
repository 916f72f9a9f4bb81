// The classic sensor component with the real "AiR" of the fluid-property library behind the
// record-style fluid facade, as the probe linearisation and the flow calculations hand it over:
// the answers must agree with air's published properties, not only with themselves.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "fluid/facade/application.h"
#include "fluid/facade/register_classes.h"
#include "sensor/classic/application.h"
#include "sensor/classic/facade_fluid.h"
#include "sensor/classic/register_classes.h"
#include "tests/fluid/engine/fluid_test_environment.h"

namespace KVNSensor::testing {
namespace {

const automation::LinkedLibrary kClassicClasses(&RegisterClasses);
const automation::LinkedLibrary kFacadeClasses(&KVNFluid::RegisterClasses);

constexpr double kAirTempK = 293.15;

class RealAirTest : public KVNFluid2::testing::FluidTestEnvironment {
 protected:
  RealAirTest() {
    EXPECT_EQ(facade->ClassInitialize(oDebug), "");
    std::shared_ptr<KVNFluid::Component> record;
    EXPECT_EQ(facade->Create(automation::Variant("AiR"), record), "");
    air = std::make_unique<FacadeFluid>(record);
    EXPECT_EQ(factory->ClassInitialize(oDebug), "");
  }

  std::shared_ptr<Component> Sensor(const std::string& sKey) const {
    std::shared_ptr<Component> oSensor;
    EXPECT_EQ(factory->Create(automation::Variant(sKey), oSensor), "");
    return oSensor;
  }
  static double Item(const Component& sensor, const char* sKey) {
    return automation::CDbl(sensor.oData(automation::Variant(sKey))->vntValue());
  }

  std::shared_ptr<KVNFluid::Application> facade =
      automation::CreateObject<KVNFluid::Application>("KVNFluid.Application");
  std::shared_ptr<Application> factory = automation::CreateObject<Application>("KVNSensor.Application");
  std::unique_ptr<FacadeFluid> air;
  std::string sCalcInfo = "QQQQQQQQ";
  std::string sWarning;
};

TEST_F(RealAirTest, AGasFlowFollowsTheSensorsK0WithAirsNormalDensity) {
  const auto sensor = Sensor("481;1");
  ASSERT_TRUE(sensor);
  double dPress1 = 0;
  ASSERT_EQ(sensor->CalculatePress1(kAirTempK, 100000, 2e-5, sCalcInfo, air.get(), dPress1, sWarning), "");
  EXPECT_EQ(sWarning, "");
  double dFlow = 0;
  ASSERT_EQ(sensor->CalculateFlow(kAirTempK, dPress1, 100000, sCalcInfo, air.get(), dFlow, sWarning), "");
  EXPECT_NEAR(dFlow, 2e-5, 2e-5 * 1e-7);
  // Dry air at 0 C and 101325 Pa: 1.2930 kg/m3.
  const double dRatio = 100000 / dPress1;
  const double dExpected = Item(*sensor, "dK0") * std::sqrt(1.2930 / kAirTempK) * dPress1 * 1e-5 *
                           std::cbrt(1 - dRatio * dRatio) / 3600;
  EXPECT_NEAR(dFlow, dExpected, dExpected * 1e-3);
}

TEST_F(RealAirTest, TheCtaProbeCurveTakesAirsConductivityAtTheFilmTemperature) {
  const auto probe = Sensor("451;1");
  ASSERT_TRUE(probe);
  const std::vector<double> adLutX{0.8, 1.1, 1.4, 1.7, 2.0, 2.3, 2.6, 2.9, 3.2, 3.5, 3.8, 4.1};
  const std::vector<double> adLutY{0,      0.0001, 0.0002, 0.0003, 0.0004,  0.0005,
                                   0.0006, 0.0007, 0.0008, 0.0009, 0.00095, 0.001};
  const double dDeltaTh = 30;
  const double dChannel = 0.05;
  double dSpanF = 0;
  double dFactorA = 0;
  ASSERT_EQ(probe->CalculateSpanAndFactor(181, adLutX, adLutY, dDeltaTh, air.get(), 101325, kAirTempK,
                                          dChannel, dSpanF, dFactorA),
            "");
  EXPECT_GT(dSpanF, 0);
  for (const std::size_t lPoint : {std::size_t{0}, std::size_t{11}}) {
    double dFlow = adLutY[lPoint];
    double dSignal = 0;
    ASSERT_EQ(probe->CalculateSignal(181, air.get(), 101325, kAirTempK, dDeltaTh, dSpanF, dFactorA, dChannel,
                                     dFlow, dSignal),
              "");
    EXPECT_NEAR(dSignal, adLutX[lPoint], adLutX[lPoint] * 1e-9);
  }
  // Factor B is delta-Th at revision 1, so the zero-flow power is the first signal / 1.31 and
  // factor A gives back the conductivity the wall and the air conduct with. Air at 308.15 K, the
  // fluid 15 K below the heater: about 0.0268 W/(m K).
  const double dDouter = Item(*probe, "dDouter");
  const double dDinner = Item(*probe, "dDinner");
  const double dArea = std::atan(1.0) * dChannel * dChannel;
  const double dWall = std::atan(1.0) * (dDouter * dDouter - dDinner * dDinner) * 16;
  const double dConductivity = (dFactorA * adLutX.front() / 1.31 / dDeltaTh - dWall) / dArea;
  EXPECT_NEAR(dConductivity, 0.0268, 0.0268 * 0.02);
}

}  // namespace
}  // namespace KVNSensor::testing
