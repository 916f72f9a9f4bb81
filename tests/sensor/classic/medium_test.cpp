#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sensor/classic/cls_medium.h"
#include "tests/sensor/classic/fluid_double.h"

namespace KVNSensor::testing {
namespace {

class MediumTest : public ::testing::Test {
 protected:
  FluidDouble fluid;
  clsMedium medium;
};

TEST_F(MediumTest, ThreePropertiesAtTheConditionsThenTheNormalDensity) {
  fluid.name = "N2";
  fluid.answers["density"].value = [](double dTempK, double dPressPa) { return dTempK + dPressPa; };
  EXPECT_EQ(medium.CalcFluidConditions(&fluid, 313.15, 250000), "");
  EXPECT_EQ(fluid.calls, (std::vector<std::string>{"viscosity 313.15 250000 Q", "heatcap 313.15 250000 Q",
                                                   "thermcond 313.15 250000 Q", "density 273.15 101325 Q"}));
  EXPECT_EQ(medium.sFluid(), "N2");
  EXPECT_DOUBLE_EQ(medium.dViscosity(), 1.8e-5);
  EXPECT_DOUBLE_EQ(medium.dHeatCap(), 1005.0);
  EXPECT_DOUBLE_EQ(medium.dThermCond(), 0.026);
  EXPECT_DOUBLE_EQ(medium.dDensity(), 273.15 + 101325);
}

TEST_F(MediumTest, APropertyTheFluidCannotGiveIsKeptAsMinusOne) {
  fluid.answers["heatcap"].letter = "N";
  EXPECT_EQ(medium.CalcFluidConditions(&fluid, 293.15, 101325), "");
  EXPECT_EQ(medium.dHeatCap(), -1.0);
  EXPECT_EQ(fluid.calls.size(), 4u);
}

TEST_F(MediumTest, AFailingViscosityStopsTheRestAndIsTheResult) {
  ASSERT_EQ(medium.CalcFluidConditions(&fluid, 293.15, 101325), "");
  fluid.calls.clear();
  fluid.answers["viscosity"].error = "No viscosity here";
  fluid.answers["heatcap"].value = [](double, double) { return 2000.0; };
  EXPECT_EQ(medium.CalcFluidConditions(&fluid, 300, 200000), "No viscosity here");
  EXPECT_EQ(fluid.calls, (std::vector<std::string>{"viscosity 300 200000 Q"}));
  EXPECT_DOUBLE_EQ(medium.dHeatCap(), 1005.0);
}

TEST_F(MediumTest, WithoutAFluidTheNameIsClearedAndTheNumbersStay) {
  ASSERT_EQ(medium.CalcFluidConditions(&fluid, 293.15, 101325), "");
  EXPECT_EQ(medium.CalcFluidConditions(nullptr, 400, 1), "");
  EXPECT_EQ(medium.sFluid(), "");
  EXPECT_DOUBLE_EQ(medium.dViscosity(), 1.8e-5);
}

}  // namespace
}  // namespace KVNSensor::testing
