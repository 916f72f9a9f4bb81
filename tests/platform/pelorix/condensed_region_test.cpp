// Where a phase does not exist: no liquid below the triple point, and no gas far in the liquid
// region, where a gas code answers the gas at the dew point carried on, never a root of the
// equation of state that the gas cannot reach.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/pelorix/library.h"
#include "platform/pelorix/pelorix.h"
#include "tests/platform/pelorix/loaded_library.h"

namespace {

using pelorix_test::LoadedLibrary;

// A fluid at a temperature and pressure.
struct Condition {
  const char* fluid;
  double temperatureK;
  double pressureBar;
};

TEST(PelorixCondensedRegion, BelowTheTriplePointTheLiquidCodesAnswerAnError) {
  LoadedLibrary library;
  const struct {
    int32_t code;
    Condition at;
  } refused[] = {
      {PELORIX_DENSITY_LIQUID, {"H2O", 200.0, 1.0}},      {PELORIX_VISCOSITY_LIQUID, {"H2O", 200.0, 1.0}},
      {PELORIX_CP_LIQUID, {"H2O", 230.0, 1.0}},           {PELORIX_CV_LIQUID, {"H2O", 273.0, 1.0}},
      {PELORIX_CONDUCTIVITY_LIQUID, {"H2O", 250.0, 1.0}}, {PELORIX_VAPOUR_ENTHALPY, {"H2O", 210.0, 1.0}},
      {PELORIX_VAPOUR_PRESSURE, {"H2O", 260.0, 1.0}},     {PELORIX_KINEMATIC_VISCOSITY, {"H2O", 250.0, 1.0}},
      {PELORIX_DENSITY_LIQUID, {"CO2", 215.0, 10.0}},     {PELORIX_CP_LIQUID, {"C10H22 #1", 240.0, 1.0}},
      {PELORIX_VISCOSITY_LIQUID, {"MoF6", 280.0, 1.0}},
  };
  for (const auto& [code, at] : refused) {
    double value = -1.0;
    EXPECT_EQ(library.Calculate(library.Handle(at.fluid), code, at.temperatureK, at.pressureBar, &value),
              PELORIX_ERROR_BELOW_TRIPLE_POINT)
        << at.fluid << " code " << code << " at " << at.temperatureK << " K";
    EXPECT_EQ(value, -1.0);
  }
  const int32_t water = library.Handle("H2O");
  // From the triple point on the liquid is there; below it the gas codes and a gas's kinematic
  // viscosity still answer.
  EXPECT_NEAR(library.Value(water, PELORIX_DENSITY_LIQUID, 273.16, 1.0), 999.8, 1.0);
  EXPECT_NEAR(library.Value(water, PELORIX_CP_LIQUID, 280.0, 1.0), 4.20, 0.05);
  EXPECT_GT(library.Value(water, PELORIX_KINEMATIC_VISCOSITY, 250.0, 1e-4), 0.0);
  EXPECT_GT(library.Value(water, PELORIX_DENSITY_GAS, 250.0, 1e-4), 0.0);
  // No vapour temperature below the triple point either: ice sublimes at 1 mbar.
  double value = -1.0;
  EXPECT_EQ(library.Calculate(water, PELORIX_VAPOUR_TEMPERATURE, 300.0, 1e-3, &value),
            PELORIX_ERROR_BELOW_TRIPLE_POINT);
  EXPECT_EQ(
      library.ErrorText(water, PELORIX_ERROR_BELOW_TRIPLE_POINT),
      "Below its triple point (273.16 K) H2O has no liquid, vapour pressure or enthalpy of vaporisation.");
  // The intrinsic record's liquid fits start at the triple point.
  PelorixIntrinsic record;
  ASSERT_EQ(library.GetIntrinsicProperties(water, &record), 0);
  // The record is packed as the library's callers expect it: its members are read by value.
  const double dLiquidHeatCapacityFrom = record.cplTn;
  const double dLiquidViscosityFrom = record.muT1;
  EXPECT_EQ(dLiquidHeatCapacityFrom, 273.16);
  EXPECT_EQ(dLiquidViscosityFrom, 273.16);
  EXPECT_NEAR(record.cplA + 300.0 * (record.cplB + 300.0 * record.cplC), 4.18, 0.1);
}

TEST(PelorixCondensedRegion, AGasCodeFarInTheLiquidRegionAnswersTheGasAtTheDewPoint) {
  LoadedLibrary library;
  // Conditions where the equation of state has a root with dp/d(rho) > 0 on one of its loops
  // inside the two-phase region, whose heat capacity is thousands of kJ/(kg K).
  const Condition cases[] = {{"C3H8", 200.0, 80.0}, {"CO2", 220.0, 200.0}, {"C10H22 #1", 300.0, 40.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fluid) + " at " + std::to_string(c.temperatureK) + " K, " +
                 std::to_string(c.pressureBar) + " bar");
    const int32_t handle = library.Handle(c.fluid);
    const double vapour = library.Value(handle, PELORIX_VAPOUR_PRESSURE, c.temperatureK, 1.0);
    const double atDew = library.Value(handle, PELORIX_CP_GAS, c.temperatureK, vapour);
    EXPECT_GT(atDew, 0.5);
    EXPECT_LT(atDew, 3.0);
    for (double factor : {0.9, 1.0, 1.1}) {
      EXPECT_DOUBLE_EQ(library.Value(handle, PELORIX_CP_GAS, c.temperatureK, factor * c.pressureBar), atDew);
    }
    const double density = library.Value(handle, PELORIX_DENSITY_GAS, c.temperatureK, c.pressureBar);
    EXPECT_LT(density, library.Value(handle, PELORIX_DENSITY_LIQUID, c.temperatureK, c.pressureBar));
  }
}

// Every fluid over its range away from its critical point (where the heat capacities do grow
// without bound): heat capacities of a few kJ/(kg K) on both sides, and liquid codes that answer a
// liquid, far denser than the saturated vapour, below the critical temperature.
TEST(PelorixCondensedRegion, EveryFluidsHeatCapacitiesStayPhysicalAwayFromItsCriticalPoint) {
  pelorix::Library library{pelorix::TestHooks{}};
  ASSERT_EQ(library.SetFluidFolder(PELORIX_DATA_DIR), 0);
  const int32_t heatCapacities[] = {PELORIX_CV_GAS, PELORIX_CV_LIQUID, PELORIX_CP_GAS, PELORIX_CP_LIQUID};
  pelorix::NameTableEntry entry;
  for (int32_t i = 0; i < library.NameCount(); ++i) {
    ASSERT_EQ(library.NameEntry(i, entry), 0);
    const int32_t handle = library.CreateFluid(entry.name);
    const auto fluid = library.FluidOf(handle);
    PelorixIntrinsic record;
    fluid->FillIntrinsic(record);
    const double critical = record.criticalTemperatureK;
    for (double t = 200.0; t <= 500.0; t += 20.0) {
      if (std::abs(t - critical) < 0.05 * critical) continue;
      for (double p = 0.01; p <= 400.0; p *= 3.0) {
        const std::string where =
            entry.name + " at " + std::to_string(t) + " K, " + std::to_string(p) + " bar";
        for (int32_t code : heatCapacities) {
          double value = -1.0;
          const int32_t status = fluid->Calculate(code, t, p, value);
          if (status == PELORIX_ERROR_BELOW_TRIPLE_POINT) continue;
          ASSERT_EQ(status, 0) << where << " code " << code;
          EXPECT_GT(value, 0.05) << where << " code " << code;
          EXPECT_LT(value, 20.0) << where << " code " << code;
        }
        double vapourPressure = -1.0, vapour = -1.0, liquid = -1.0;
        if (fluid->IsMixture() || t > critical ||
            fluid->Calculate(PELORIX_VAPOUR_PRESSURE, t, p, vapourPressure) ==
                PELORIX_ERROR_BELOW_TRIPLE_POINT) {
          continue;
        }
        ASSERT_EQ(fluid->Calculate(PELORIX_DENSITY_GAS, t, vapourPressure, vapour), 0) << where;
        ASSERT_EQ(fluid->Calculate(PELORIX_DENSITY_LIQUID, t, p, liquid), 0) << where;
        EXPECT_GT(liquid, 2.0 * vapour) << where;
      }
    }
    library.Dispose(handle);
  }
}

}  // namespace
