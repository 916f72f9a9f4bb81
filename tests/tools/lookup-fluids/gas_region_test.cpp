// The gas region of a fluid: below the critical temperature up to the vapour pressure of a pure
// fluid and the dew pressure of a mixture, the lowest of them over a range's temperatures.
#include "tools/lookup-fluids/gas_region.h"

#include <gtest/gtest.h>

#include "platform/pelorix/library.h"
#include "tools/lookup-fluids/formula_fit.h"

namespace lookup_fluids {
namespace {

constexpr double kFloorPa = 100.0;
constexpr double kCeilingPa = 100e5;

class GasRegionTest : public ::testing::Test {
 protected:
  GasRegionTest() { EXPECT_EQ(library_.SetFluidFolder(MERVANE_PELORIX_DATA_DIR), 0); }

  const pelorix::Fluid& Fluid(const char* sName) {
    fluids_.push_back(library_.FluidOf(library_.CreateFluid(sName)));
    EXPECT_NE(fluids_.back(), nullptr) << sName;
    return *fluids_.back();
  }

  pelorix::Library library_{pelorix::TestHooks{}};
  std::vector<std::shared_ptr<const pelorix::Fluid>> fluids_;
};

TEST_F(GasRegionTest, APureFluidIsGasUpToItsVapourPressureAtTheLowestTemperature) {
  const pelorix::Fluid& ammonia = Fluid("NH3");
  GasRegion gas(ammonia, kFloorPa, kCeilingPa);
  double dVapourBar = 0;
  ASSERT_EQ(ammonia.Calculate(PELORIX_VAPOUR_PRESSURE, 273.15, 1.0, dVapourBar), 0);
  const double dHighestPa = gas.HighestPressPa({273.15, 300.0, 373.15});
  EXPECT_NEAR(dHighestPa, dVapourBar * kPaPerBar, 1e-5 * dVapourBar * kPaPerBar);
  EXPECT_LE(dHighestPa, dVapourBar * kPaPerBar);
  EXPECT_TRUE(gas.Holds(273.15, dHighestPa));
  EXPECT_FALSE(gas.Holds(273.15, 1.001 * dVapourBar * kPaPerBar));
}

TEST_F(GasRegionTest, AMixtureIsGasUpToItsDewPressure) {
  const pelorix::Fluid& arsine = Fluid("H2+10%AsH3");
  GasRegion gas(arsine, kFloorPa, kCeilingPa);
  const double dHighestPa = gas.HighestPressPa({263.15});
  EXPECT_LT(dHighestPa, kCeilingPa);
  EXPECT_GT(dHighestPa, 10e5);
  EXPECT_TRUE(gas.Holds(263.15, dHighestPa));
  EXPECT_EQ(arsine.Phase(263.15, 1.001 * dHighestPa / kPaPerBar), PELORIX_PHASE_MIXED);
}

TEST_F(GasRegionTest, APermanentGasReachesTheCeilingAndALiquidNotEvenTheFloor) {
  EXPECT_EQ(GasRegion(Fluid("N2"), kFloorPa, kCeilingPa).HighestPressPa({243.15, 300.0, 373.15}), kCeilingPa);
  EXPECT_EQ(GasRegion(Fluid("H2O"), kNormalPressurePa, kCeilingPa).HighestPressPa({300.0}), 0.0);
}

}  // namespace
}  // namespace lookup_fluids
