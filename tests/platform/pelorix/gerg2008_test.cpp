// The GERG-2008 equation as its authors check it, and which fluids it serves.
#include "platform/pelorix/gerg2008.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/pelorix/library.h"

namespace {

std::shared_ptr<const pelorix::Gerg2008Data> Data() {
  return std::make_shared<const pelorix::Gerg2008Data>(
      pelorix::Gerg2008Data::Load(std::string(PELORIX_DATA_DIR) + "/pelorix-gerg2008.json"));
}

// The check values of Kunz and Wagner (2012) and AGA Report No. 8 Part 2 (2017) for a natural gas
// of all 21 components at 400 K and 50 MPa.
TEST(PelorixGerg2008, ReproducesThePublishedCheckValues) {
  const double fractions[] = {0.77824, 0.02,    0.06,    0.08,    0.03,    0.0015,  0.003,
                              0.0005,  0.00165, 0.00215, 0.00088, 0.00024, 0.00015, 0.00009,
                              0.004,   0.005,   0.002,   0.0001,  0.0025,  0.007,   0.001};
  std::vector<std::pair<std::size_t, double>> components;
  for (std::size_t i = 0; i < 21; ++i) components.emplace_back(i, fractions[i]);
  const pelorix::Gerg2008 model(Data(), components);
  const auto state = model.StateAt(400.0, 500e5, pelorix::Root::kGas);
  ASSERT_TRUE(state.has_value());
  EXPECT_NEAR(state->densityMolM3 / 1000.0, 12.79828626082062, 1e-9);
  EXPECT_NEAR(state->cpJmolK, 58.45522051000366, 1e-8);
  EXPECT_NEAR(state->cvJmolK, 39.02948218156372, 1e-8);
  EXPECT_NEAR(model.PressurePa(400.0, state->densityMolM3), 500e5, 1e-3);
}

TEST(PelorixGerg2008, FindsTheGasAndLiquidRootsOfAPureFluid) {
  const auto data = Data();
  const pelorix::Gerg2008 propane(data, {{static_cast<std::size_t>(data->Find("propane")), 1.0}});
  // Below the critical temperature both roots exist near the vapour pressure (8.4 bar at 20 C).
  const auto gas = propane.StateAt(293.15, 5e5, pelorix::Root::kGas);
  const auto liquid = propane.StateAt(293.15, 5e5, pelorix::Root::kLiquid);
  ASSERT_TRUE(gas && liquid);
  EXPECT_LT(gas->densityMolM3, propane.CriticalDensityMolM3());
  EXPECT_GT(liquid->densityMolM3, propane.CriticalDensityMolM3());
  // Far above the gas's end only the liquid is there.
  EXPECT_FALSE(propane.StateAt(293.15, 300e5, pelorix::Root::kGas).has_value());
  // Above the critical temperature the one root serves both.
  const auto a = propane.StateAt(400.0, 60e5, pelorix::Root::kGas);
  const auto b = propane.StateAt(400.0, 60e5, pelorix::Root::kLiquid);
  ASSERT_TRUE(a && b);
  EXPECT_DOUBLE_EQ(a->densityMolM3, b->densityMolM3);
}

TEST(PelorixGerg2008, ServesItsComponentsAndTheirMixturesAndNothingElse) {
  pelorix::Library library{pelorix::TestHooks{}};
  ASSERT_EQ(library.SetFluidFolder(PELORIX_DATA_DIR), 0);
  for (const char* name :
       {"CH4",      "N2",       "CO2",      "C2H6",     "C3H8",     "C4H10 #1",  "C4H10 #2", "C5H12 #1",
        "C5H12 #2", "C6H14 #1", "C7H16 #1", "C8H18 #1", "C9H20 #1", "C10H22 #1", "H2",       "O2",
        "CO",       "H2O",      "H2S",      "He",       "Ar",       "AiR"}) {
    EXPECT_TRUE(library.FluidOf(library.CreateFluid(name))->HasReferenceEquation()) << name;
  }
  for (const char* name : {"SF6", "NH3", "Kr", "C3H6 #2", "H2+10%HCl"}) {
    EXPECT_FALSE(library.FluidOf(library.CreateFluid(name))->HasReferenceEquation()) << name;
  }
  pelorix::MixtureSpec natural;
  natural.count = 2;
  natural.mode = PELORIX_MIX_MOLE;
  natural.items = {{"CH4", 0.9}, {"C2H6", 0.1}};
  EXPECT_TRUE(library.FluidOf(library.CreateMixture(natural))->HasReferenceEquation());
  natural.items = {{"CH4", 0.9}, {"SF6", 0.1}};
  EXPECT_FALSE(library.FluidOf(library.CreateMixture(natural))->HasReferenceEquation());
}

}  // namespace
