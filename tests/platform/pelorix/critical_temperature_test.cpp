// Across its critical temperature a gas below its critical pressure changes smoothly: nothing in
// its physics happens there, so no property the library gives for it may step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/pelorix/fluid_catalogue.h"
#include "platform/pelorix/library.h"
#include "platform/pelorix/pelorix.h"

namespace {

// Half the temperature step across the critical temperature, K.
constexpr double kHalfStepK = 0.01;
// The pressure, as a share of the critical pressure, up to which the gas is checked: further up it
// meets the critical point, where its heat capacity grows without bound.
constexpr double kLargestReducedPressure = 0.9;
// The largest departure of the change across the critical temperature from the mean of the
// changes over equal steps on either side, as a share of the value.
constexpr double kLargestStep = 1e-5;

TEST(PelorixCriticalTemperature, GasPropertiesOfTheCubicModelHaveNoStepThere) {
  pelorix::Library library{pelorix::TestHooks{}};
  ASSERT_EQ(library.SetFluidFolder(PELORIX_DATA_DIR), 0) << library.ErrorText(-1, PELORIX_ERROR_DATA_FILE);
  const auto catalogue =
      pelorix::FluidCatalogue::Load(std::string(PELORIX_DATA_DIR) + "/" + pelorix::FluidCatalogue::kFileName);
  const int32_t codes[] = {PELORIX_DENSITY_GAS, PELORIX_CP_GAS, PELORIX_CV_GAS, PELORIX_VISCOSITY_GAS,
                           PELORIX_CONDUCTIVITY_GAS};
  int checked = 0;
  for (const pelorix::PureFluid& pure : catalogue.Pures()) {
    const double criticalK = pure.criticalTemperatureK;
    if (criticalK - 3.0 * kHalfStepK < pure.lowestK || criticalK + 3.0 * kHalfStepK > pure.highestK) continue;
    const int32_t handle = library.CreateFluid(pure.name);
    ASSERT_GE(handle, 0) << pure.name;
    const auto fluid = library.FluidOf(handle);
    if (fluid->HasReferenceEquation()) {
      library.Dispose(handle);
      continue;
    }
    for (const double pressureBar : {1.0, 10.0, 50.0}) {
      if (pressureBar * 1e5 > kLargestReducedPressure * pure.criticalPressurePa) continue;
      ++checked;
      for (const int32_t code : codes) {
        const auto at = [&](double steps) {
          double value = -1.0;
          EXPECT_EQ(fluid->Calculate(code, criticalK + steps * kHalfStepK, pressureBar, value), 0)
              << pure.name << " code " << code;
          return value;
        };
        const double below = at(-1.0) - at(-3.0);
        const double across = at(1.0) - at(-1.0);
        const double above = at(3.0) - at(1.0);
        EXPECT_LT(std::abs(across - 0.5 * (below + above)), kLargestStep * at(-1.0))
            << pure.name << " code " << code << " at " << pressureBar << " bar: " << at(-1.0) << " at "
            << criticalK - kHalfStepK << " K, " << at(1.0) << " at " << criticalK + kHalfStepK << " K";
      }
    }
    library.Dispose(handle);
  }
  // Most fluids of the data have no reference equation and their critical point inside their range.
  EXPECT_GT(checked, 100);
}

}  // namespace
