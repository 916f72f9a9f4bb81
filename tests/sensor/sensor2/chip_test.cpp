// The chip sensor's model: the flow of another medium with the same signal, the light gases'
// constants, and the searches that cannot end.

#include <gtest/gtest.h>

#include <cmath>

#include "sensor/sensor2/cls_chip.h"
#include "tests/sensor/sensor2/model_fixture.h"

namespace KVNSensor2::testing {
namespace {

class ChipTest : public ModelTest {
 protected:
  std::unique_ptr<clsChip> Chip() {
    auto chip = std::make_unique<clsChip>();
    chip->ClassInitialize(oDebug, lClient, Pair(504, 1));
    return chip;
  }
};

TEST_F(ChipTest, AZeroFlowNeedsNoMedia) {
  const clsMedium never;
  EXPECT_EQ(Chip()->ConvertFlow(never, never, 0), 0.0);
}

TEST_F(ChipTest, AMediumIntoItselfKeepsItsFlow) {
  const auto nitrogen = MediumOf(kNitrogen);
  for (const double dFlowKgs : {1e-7, 2e-5, 1e-3}) {
    EXPECT_NEAR(Chip()->ConvertFlow(*nitrogen, *nitrogen, dFlowKgs), dFlowKgs, dFlowKgs * 1e-5) << dFlowKgs;
  }
  // The search starts at one normal litre a minute: met there, it returns that flow exactly.
  const double dStart = kNitrogen.rho / 60000;
  EXPECT_EQ(Chip()->ConvertFlow(*nitrogen, *nitrogen, dStart), dStart);
}

TEST_F(ChipTest, OnlyH2AndHeTakeTheLightGasConstants) {
  const auto Named = [&](const char* sName) {
    return MediumOf({sName, kNitrogen.cp, kNitrogen.nu, kNitrogen.lambda, kNitrogen.rho});
  };
  const auto he = Named("He");
  const auto h2 = Named("H2");
  const auto upper = Named("HE");
  const auto lower = Named("h2");
  const double dFlowKgs = 2e-5;
  // Equal properties under names of the same kind give the flow back.
  EXPECT_NEAR(Chip()->ConvertFlow(*he, *h2, dFlowKgs), dFlowKgs, dFlowKgs * 1e-5);
  EXPECT_NEAR(Chip()->ConvertFlow(*upper, *lower, dFlowKgs), dFlowKgs, dFlowKgs * 1e-5);
  // Across the kinds the offset and the blending differ.
  const double dAcross = Chip()->ConvertFlow(*he, *upper, dFlowKgs);
  EXPECT_GT(std::abs(dAcross - dFlowKgs), dFlowKgs * 1e-3);
  EXPECT_NEAR(Chip()->ConvertFlow(*upper, *he, dAcross), dFlowKgs, dFlowKgs * 1e-5);
}

TEST_F(ChipTest, ASignalFarBeyondTheSearchStopsAtOnce) {
  // A large heat capacity and a conductivity that keeps the signal rising with the flow: the
  // signal of an enormous flow is more than 1e10 times that of the starting flow.
  const auto medium = MediumOf({"X", 1e6, 1.76e-5, 0.00684, 1});
  const auto failure = Failure([&] { Chip()->ConvertFlow(*medium, *medium, 1e40 / 60000); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(704));
  EXPECT_EQ(failure->Description(), "Failed to calculate flow (Pressue outlet too low?)");
  EXPECT_NE(failure->Source().find("clsChip.CalculateNewFlow:"), std::string::npos);
}

TEST_F(ChipTest, AMediumThatCarriesAlmostNoHeatIsNotReachedWithinTheSearch) {
  // Nearly no heat capacity or conductivity: the signal of nitrogen's small flow lies far beyond
  // the flows the search can try, though each try still moves the signal.
  const auto nitrogen = MediumOf(kNitrogen);
  const auto medium = MediumOf({"X", 1, 1.76e-5, 0.0001, 1.25});
  const auto failure = Failure([&] { Chip()->ConvertFlow(*nitrogen, *medium, 1e-9); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(705));
  EXPECT_EQ(failure->Description(), "Failed to calculate flow (max. iterations exceeded)");
  EXPECT_NE(failure->Source().find("clsChip.CalculateNewFlow:"), std::string::npos);
}

TEST_F(ChipTest, AChipRegistersUnderItsCallerAndLeaves) {
  Chip().reset();
  EXPECT_EQ(LifeUnderClient("clsChip"), (std::vector<std::string>{"Init", "Term"}));
}

}  // namespace
}  // namespace KVNSensor2::testing
