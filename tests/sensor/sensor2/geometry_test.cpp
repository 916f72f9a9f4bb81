// The sensor tube's inside diameter from an air flow, and the correction factor of a diameter.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/sensor/sensor2/calculation_fixture.h"

namespace KVNSensor2::testing {
namespace {

constexpr double kPi = 3.14159265358979;

class GeometryTest : public CalculationTest {
 protected:
  GeometryTest() {
    fluid.density = [](double, double) { return 1.2; };
    fluid.viscosity = [](double, double) { return 1.8e-5; };
  }
  std::shared_ptr<Component> component = Pair(501, 1);
};

TEST_F(GeometryTest, TheCorrectionFactorIsTheFourthPowerOfTheDiameterRatio) {
  const struct {
    double diameterM, factor;
  } cases[] = {{0.0002, 1}, {0.0004, 16}, {0.0001, 0.0625}, {-0.0002, 1}, {0, 0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(component->CalculateSensorCorrectionFactorC(c.diameterM), c.factor, 1e-12) << c.diameterM;
  }
}

TEST_F(GeometryTest, TheInsideDiameterFromHagenPoiseuille) {
  const double d = component->CalculateSensorInsideDiameter(1000, 1e-7, 101325, 264.5069, fluid, kPi);
  EXPECT_NEAR(d, 0.00024608, 5e-9);
  EXPECT_EQ(fluid.calls, (std::vector<std::string>{"density 273.15 101325 Q", "viscosity 273.15 101325 Q"}));
  EXPECT_NEAR(component->CalculateSensorInsideDiameter(1000, 1e-7, 202650, 264.5069, fluid, kPi), 0.00020693,
              5e-9);
  EXPECT_NEAR(component->CalculateSensorInsideDiameter(2000, 1e-7, 101325, 264.5069, fluid, kPi),
              d / std::pow(2.0, 0.25), 1e-15);
  EXPECT_NEAR(component->CalculateSensorInsideDiameter(1000, 2e-7, 101325, 264.5069, fluid, kPi),
              d * std::pow(2.0, 0.25), 1e-15);
  EXPECT_EQ(component->dHeavyGasCorrection(), 0.0);
}

TEST_F(GeometryTest, AZeroOrNegativePressureDifferenceRaisesUnderTheMembersName) {
  const struct {
    double differencePa;
    std::int32_t error;
  } cases[] = {{0, automation::error::kDivisionByZero}, {-1000, automation::error::kInvalidProcedureCall}};
  for (const auto& c : cases) {
    const auto failure = Failure([&] {
      component->CalculateSensorInsideDiameter(c.differencePa, 1e-7, 101325, 264.5069, fluid, kPi);
    });
    ASSERT_TRUE(failure) << c.differencePa;
    EXPECT_EQ(failure->Number(), c.error);
    EXPECT_TRUE(failure->Source().starts_with("KVNSensor2_CompSensor.CalculateSensorInsideDiameter:"))
        << failure->Source();
  }
}

}  // namespace
}  // namespace KVNSensor2::testing
