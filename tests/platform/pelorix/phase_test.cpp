// Phases by the rule the fluid engine expects, at the rule's boundaries.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/platform/pelorix/loaded_library.h"

namespace {

using pelorix_test::LoadedLibrary;

TEST(PelorixPhases, PureFluidsChangePhaseAtTheVapourAndCriticalPressures) {
  LoadedLibrary library;
  const int32_t co2 = library.Handle("CO2");
  const double t = 293.15;
  const double vapour = library.Value(co2, PELORIX_VAPOUR_PRESSURE, t, 1.0);  // about 57 bar
  ASSERT_GT(vapour, 50.0);
  ASSERT_LT(vapour, 65.0);
  const double critical = 73.77;
  const struct {
    double temperatureK;
    double pressureBar;
    int32_t phase;
  } cases[] = {
      {t, 1.0, PELORIX_PHASE_GAS},
      {t, vapour * (1.0 - 1e-9), PELORIX_PHASE_GAS},
      {t, vapour, PELORIX_PHASE_GAS},
      {t, vapour * (1.0 + 1e-9), PELORIX_PHASE_LIQUID},
      {t, critical * 0.999, PELORIX_PHASE_LIQUID},
      {t, critical * 1.001, PELORIX_PHASE_SUPERCRITICAL_LIQUID},
      {313.15, 50.0, PELORIX_PHASE_SUPERCRITICAL_GAS},      // above the critical temperature, light
      {313.15, 150.0, PELORIX_PHASE_SUPERCRITICAL_LIQUID},  // above it, dense
      {199.0, 1.0, PELORIX_PHASE_OUTSIDE_RANGE},
      {t, 401.0, PELORIX_PHASE_OUTSIDE_RANGE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(library.GetFluidPhase(co2, c.temperatureK, c.pressureBar), c.phase)
        << c.temperatureK << " K, " << c.pressureBar << " bar";
  }
  EXPECT_EQ(library.GetFluidPhase(library.Handle("N2"), t, 1.0), PELORIX_PHASE_SUPERCRITICAL_GAS);
  EXPECT_EQ(library.GetFluidPhase(library.Handle("H2O"), t, 1.0), PELORIX_PHASE_LIQUID);
}

TEST(PelorixPhases, MixturesAreMixedBetweenTheirDewAndBubblePoints) {
  LoadedLibrary library;
  PelorixMixture record;
  std::memset(&record, 0, sizeof record);
  record.count = 2;
  record.mode = PELORIX_MIX_MOLE;
  std::memcpy(record.items[0].name, "C3H8", 5);
  std::memcpy(record.items[1].name, "C4H10 #1", 9);
  record.items[0].fraction = 0.5;
  record.items[1].fraction = 0.5;
  const int32_t mixture = library.CreateMixture(&record);
  ASSERT_GE(mixture, 0);
  const double t = 293.15;
  const double propane = library.Value(library.Handle("C3H8"), PELORIX_VAPOUR_PRESSURE, t, 1.0);
  const double butane = library.Value(library.Handle("C4H10 #1"), PELORIX_VAPOUR_PRESSURE, t, 1.0);
  // Raoult's law: the bubble point is the mean vapour pressure, the dew point its harmonic mean.
  const double bubble = 0.5 * (propane + butane);
  const double dew = 1.0 / (0.5 / propane + 0.5 / butane);
  EXPECT_EQ(library.GetFluidPhase(mixture, t, dew * 0.999), PELORIX_PHASE_GAS);
  EXPECT_EQ(library.GetFluidPhase(mixture, t, dew * 1.001), PELORIX_PHASE_MIXED);
  EXPECT_EQ(library.GetFluidPhase(mixture, t, bubble * 0.999), PELORIX_PHASE_MIXED);
  EXPECT_EQ(library.GetFluidPhase(mixture, t, bubble * 1.001), PELORIX_PHASE_LIQUID);
  // Air condenses nowhere in the range: light or dense by its density.
  const int32_t air = library.Handle("AiR");
  EXPECT_EQ(library.GetFluidPhase(air, t, 1.0), PELORIX_PHASE_SUPERCRITICAL_GAS);
  EXPECT_EQ(library.GetFluidPhase(air, 200.0, 400.0), PELORIX_PHASE_SUPERCRITICAL_LIQUID);
}

}  // namespace
