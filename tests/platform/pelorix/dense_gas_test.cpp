// The density corrections of the gas transport properties: their first-order terms and their
// behaviour far above the critical temperature, where a gas's viscosity hardly depends on density.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/pelorix/chung_transport.h"
#include "platform/pelorix/library.h"
#include "platform/pelorix/residual_conductivity.h"
#include "platform/pelorix/viscosity_virial.h"

namespace {

TEST(PelorixDenseGas, ChungsFirstOrderTermIsTheSlopeOfItsViscosityAtZeroDensity) {
  const struct {
    const char* name;
    pelorix::ChungParameters parameters;
  } fluids[] = {
      {"simple", {150.8, 74.9e-6, 0.0, 39.948e-3}},
      {"alkane", {425.1, 255e-6, 0.2, 58.12e-3}},
      {"polar", {405.4, 72.5e-6, 0.25, 17.03e-3, 1.47}},
  };
  for (const auto& f : fluids) {
    const pelorix::ChungTransport transport(f.parameters);
    constexpr double kTemperatureK = 300.0;
    const double dilute = transport.DiluteViscosityPaS(kTemperatureK);
    auto secant = [&](double densityMolM3) {
      return (transport.ViscosityPaS(kTemperatureK, densityMolM3) / dilute - 1.0) / densityMolM3;
    };
    // The secant's own first-order error taken out (Richardson): 2 s(h) - s(2h).
    const double slope = 2.0 * secant(1.0) - secant(2.0);
    EXPECT_NEAR(transport.FirstOrderViscosityM3Mol(), slope, 1e-5 * std::abs(slope)) << f.name;
  }
}

TEST(PelorixDenseGas, SecondViscosityVirialChangesSignAndPeaksWhereTheTheorySays) {
  // Argon's Lennard-Jones parameters; B_eta* = B_eta / (N_A sigma^3).
  constexpr double kSigmaNm = 0.3346, kEpsilonK = 143.2;
  const double scale = 6.02214076e23 * std::pow(kSigmaNm * 1e-9, 3);
  auto reduced = [&](double reducedT) {
    return pelorix::SecondViscosityVirialM3Mol(reducedT * kEpsilonK, kSigmaNm, kEpsilonK) / scale;
  };
  EXPECT_LT(reduced(0.8), 0.0);  // vapours: density lowers the viscosity
  const double peak = reduced(pelorix::kLargestViscosityVirialReducedT);
  EXPECT_NEAR(peak, 0.717, 0.002);
  for (double t : {1.5, 2.0, 2.3, 3.0, 10.0}) EXPECT_LT(reduced(t), peak) << t;
  EXPECT_NEAR(reduced(50.0), -0.1, 0.05);  // far above: near zero
}

TEST(PelorixDenseGas, TheShareOfAFittedFirstOrderTermFallsFromOneWithoutAStep) {
  constexpr double kSigmaNm = 0.5, kEpsilonK = 300.0;
  const double scale = 6.02214076e23 * std::pow(kSigmaNm * 1e-9, 3);
  const double peakK = pelorix::kLargestViscosityVirialReducedT * kEpsilonK;
  // Fitted terms below, at and above the largest B_eta* (0.717): a share of 1 at the peak for all,
  // and 0 where B_eta has turned negative.
  for (const double reducedTerm : {0.4, 0.717, 1.3, 2.9}) {
    const double term = reducedTerm * scale;
    EXPECT_DOUBLE_EQ(pelorix::FirstOrderShare(peakK, kSigmaNm, kEpsilonK, term), 1.0) << reducedTerm;
    EXPECT_NEAR(pelorix::FirstOrderShare(peakK * 1.001, kSigmaNm, kEpsilonK, term), 1.0, 1e-4) << reducedTerm;
    EXPECT_LT(pelorix::FirstOrderShare(5.0 * kEpsilonK, kSigmaNm, kEpsilonK, term), 1.0) << reducedTerm;
    EXPECT_EQ(pelorix::FirstOrderShare(50.0 * kEpsilonK, kSigmaNm, kEpsilonK, term), 0.0) << reducedTerm;
  }
  EXPECT_EQ(pelorix::FirstOrderShare(50.0 * kEpsilonK, kSigmaNm, kEpsilonK, -1e-5), 1.0);
}

TEST(PelorixDenseGas, ViscosityOfGasesFarAboveTheirCriticalPointHardlyRisesWithPressure) {
  // Helium's viscosity is the same from 1 to 100 bar (Petersen, Risoe Report No. 224, 1970);
  // hydrogen's and neon's rise by a few per cent at most.
  pelorix::Library library{pelorix::TestHooks{}};
  ASSERT_EQ(library.SetFluidFolder(PELORIX_DATA_DIR), 0);
  for (const char* name : {"He", "H2", "Ne"}) {
    const auto fluid = library.FluidOf(library.CreateFluid(name));
    ASSERT_TRUE(fluid) << name;
    for (const double temperatureK : {273.15, 300.0, 373.15}) {
      double low = 0.0, high = 0.0;
      ASSERT_EQ(fluid->Calculate(PELORIX_VISCOSITY_GAS, temperatureK, 1.0, low), 0);
      ASSERT_EQ(fluid->Calculate(PELORIX_VISCOSITY_GAS, temperatureK, 100.0, high), 0);
      EXPECT_GE(high / low, 0.995) << name << " at " << temperatureK << " K";
      EXPECT_LE(high / low, 1.03) << name << " at " << temperatureK << " K";
    }
  }
}

TEST(PelorixDenseGas, ResidualConductivityVanishesAtZeroDensityAndJoinsAcrossItsRanges) {
  // Nitrogen's critical constants; the excess at its reference check state (300 K, 5 mol/dm3) is
  // 6.83 mW/(m K) (Lemmon and Jacobsen, Int. J. Thermophys. 25 (2004) 21, 32.7694 - 25.9361).
  const pelorix::CriticalConstants nitrogen{126.2, 33.98e5, 89.2e-6, 28.0134e-3};
  EXPECT_EQ(pelorix::ResidualConductivityWmK(nitrogen, 0.0), 0.0);
  EXPECT_NEAR(pelorix::ResidualConductivityWmK(nitrogen, 5000.0), 6.83e-3, 0.03 * 6.83e-3);
  for (const double reducedDensity : {0.5, 2.0}) {
    const double below = pelorix::ResidualConductivityWmK(nitrogen, (reducedDensity - 1e-9) / 89.2e-6);
    const double above = pelorix::ResidualConductivityWmK(nitrogen, (reducedDensity + 1e-9) / 89.2e-6);
    EXPECT_NEAR(below, above, 0.005 * above) << reducedDensity;
  }
}

}  // namespace
