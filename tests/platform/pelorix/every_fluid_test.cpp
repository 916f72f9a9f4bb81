// Every fluid of the name table answers every property code across the range, with a value that
// is a physical one (finite and above zero), on both sides of its saturation line; below its triple
// point the properties of its liquid are refused.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/pelorix/library.h"
#include "platform/pelorix/pelorix.h"

namespace {

TEST(PelorixEveryFluid, AnswersEveryCodeAcrossTheRange) {
  pelorix::Library library{pelorix::TestHooks{}};
  ASSERT_EQ(library.SetFluidFolder(PELORIX_DATA_DIR), 0) << library.ErrorText(-1, PELORIX_ERROR_DATA_FILE);
  const double temperatures[] = {200.0, 250.0, 293.15, 350.0, 500.0};
  const double pressures[] = {1e-6, 1.0, 10.0, 100.0, 400.0};
  const int32_t codes[] = {PELORIX_CV_GAS,           PELORIX_KINEMATIC_VISCOSITY, PELORIX_CV_LIQUID,
                           PELORIX_DENSITY_GAS,      PELORIX_DENSITY_LIQUID,      PELORIX_CP_GAS,
                           PELORIX_CP_LIQUID,        PELORIX_VISCOSITY_GAS,       PELORIX_VISCOSITY_LIQUID,
                           PELORIX_CONDUCTIVITY_GAS, PELORIX_CONDUCTIVITY_LIQUID, PELORIX_MOLAR_MASS};
  pelorix::NameTableEntry entry;
  for (int32_t i = 0; i < library.NameCount(); ++i) {
    ASSERT_EQ(library.NameEntry(i, entry), 0);
    const int32_t handle = library.CreateFluid(entry.name);
    ASSERT_GE(handle, 0) << entry.name;
    const auto fluid = library.FluidOf(handle);
    for (double t : temperatures) {
      for (double p : pressures) {
        const int32_t phase = fluid->Phase(t, p);
        EXPECT_TRUE(phase >= PELORIX_PHASE_LIQUID && phase <= PELORIX_PHASE_MIXED &&
                    phase != PELORIX_PHASE_OUTSIDE_RANGE)
            << entry.name << " " << t << " K " << p << " bar";
        const bool liquidPhase = phase == PELORIX_PHASE_LIQUID || phase == PELORIX_PHASE_SUPERCRITICAL_LIQUID;
        for (int32_t code : codes) {
          double value = -1.0;
          const bool needsLiquid =
              pelorix::Fluid::NeedsLiquid(code) || (code == PELORIX_KINEMATIC_VISCOSITY && liquidPhase);
          if (t < fluid->TripleK() && needsLiquid) {
            EXPECT_EQ(fluid->Calculate(code, t, p, value), PELORIX_ERROR_BELOW_TRIPLE_POINT)
                << entry.name << " code " << code << " " << t << " K " << p << " bar";
            continue;
          }
          EXPECT_EQ(fluid->Calculate(code, t, p, value), 0)
              << entry.name << " code " << code << " " << t << " K " << p << " bar";
          EXPECT_TRUE(std::isfinite(value) && value > 0.0)
              << entry.name << " code " << code << " " << t << " K " << p << " bar";
        }
      }
    }
    library.Dispose(handle);
  }
}

// Near room temperature the dilute gas's heat capacity bends smoothly, also where the data's
// correlation ends: no kink where a fit that starts at 298 K takes over.
TEST(PelorixEveryFluid, HeatCapacityHasNoKinkNearRoomTemperature) {
  pelorix::Library library{pelorix::TestHooks{}};
  ASSERT_EQ(library.SetFluidFolder(PELORIX_DATA_DIR), 0) << library.ErrorText(-1, PELORIX_ERROR_DATA_FILE);
  constexpr double kDiluteBar = 1e-4;
  constexpr double kStepK = 1.0;
  // A change of slope of 0.05 % of the value per kelvin within one kelvin.
  constexpr double kLargestBend = 5e-4;
  pelorix::NameTableEntry entry;
  for (int32_t i = 0; i < library.NameCount(); ++i) {
    ASSERT_EQ(library.NameEntry(i, entry), 0);
    const int32_t handle = library.CreateFluid(entry.name);
    const auto fluid = library.FluidOf(handle);
    const auto cp = [&](double t) {
      double value = -1.0;
      EXPECT_EQ(fluid->Calculate(PELORIX_CP_GAS, t, kDiluteBar, value), 0) << entry.name << " " << t << " K";
      return value;
    };
    for (int kelvin = 0; kelvin <= 70; ++kelvin) {
      const double t = 263.15 + kelvin * kStepK;
      const double bend = cp(t + kStepK) - 2.0 * cp(t) + cp(t - kStepK);
      EXPECT_LT(std::abs(bend), kLargestBend * cp(t)) << entry.name << " " << t << " K";
    }
    library.Dispose(handle);
  }
}

}  // namespace
