// Every fluid agrees with its own normal boiling point: its vapour pressure there is one standard
// atmosphere, and at that pressure it is a liquid just below the boiling point and a gas just above.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/pelorix/fluid_catalogue.h"
#include "platform/pelorix/library.h"
#include "platform/pelorix/pelorix.h"

namespace {

constexpr double kAtmosphereBar = 1.01325;
// The boiling points of the data are given to 0.1 K or better; 2 % of the pressure is a few tenths
// of a kelvin on the vapour-pressure curve.
constexpr double kLargestDeviation = 0.02;
// How far from the boiling point the phase at one atmosphere must be decided.
constexpr double kPhaseStepK = 1.0;

TEST(PelorixBoilingPoint, VapourPressureAndPhaseAgreeWithTheNormalBoilingPoint) {
  pelorix::Library library{pelorix::TestHooks{}};
  ASSERT_EQ(library.SetFluidFolder(PELORIX_DATA_DIR), 0) << library.ErrorText(-1, PELORIX_ERROR_DATA_FILE);
  const auto catalogue =
      pelorix::FluidCatalogue::Load(std::string(PELORIX_DATA_DIR) + "/" + pelorix::FluidCatalogue::kFileName);
  int checked = 0;
  for (const pelorix::PureFluid& pure : catalogue.Pures()) {
    const double boilingK = pure.normalBoilingPointK;
    if (boilingK - kPhaseStepK < std::max(pure.lowestK, pure.tripleK) ||
        boilingK + kPhaseStepK > std::min(pure.highestK, pure.criticalTemperatureK)) {
      continue;
    }
    ++checked;
    const int32_t handle = library.CreateFluid(pure.name);
    ASSERT_GE(handle, 0) << pure.name;
    const auto fluid = library.FluidOf(handle);
    double vapourBar = -1.0;
    ASSERT_EQ(fluid->Calculate(PELORIX_VAPOUR_PRESSURE, boilingK, kAtmosphereBar, vapourBar), 0) << pure.name;
    EXPECT_NEAR(vapourBar / kAtmosphereBar, 1.0, kLargestDeviation)
        << pure.name << ": " << vapourBar << " bar at its normal boiling point " << boilingK << " K";
    EXPECT_EQ(fluid->Phase(boilingK - kPhaseStepK, kAtmosphereBar), PELORIX_PHASE_LIQUID)
        << pure.name << " at " << boilingK - kPhaseStepK << " K, 1 atm";
    EXPECT_EQ(fluid->Phase(boilingK + kPhaseStepK, kAtmosphereBar), PELORIX_PHASE_GAS)
        << pure.name << " at " << boilingK + kPhaseStepK << " K, 1 atm";
    library.Dispose(handle);
  }
  // Most fluids of the data boil inside their range.
  EXPECT_GT(checked, 50);
}

}  // namespace
