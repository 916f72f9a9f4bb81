// The probe model's constant look-ups: C, N and K by probe, fluid and Reynolds number with their
// errors, the medium conversion constant and the maximum flow.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sensor/sensor2/cls_kx.h"
#include "tests/sensor/sensor2/calculation_fixture.h"

namespace KVNSensor2::testing {
namespace {

class KxConstantsTest : public CalculationTest {
 protected:
  KxConstantsTest() { kx.ClassInitialize(oDebug, lClient, Pair(531)); }

  clsKX kx;
  double dC = 0.5, dN = 0.5, dK = 0.5;
};

TEST_F(KxConstantsTest, ConstantsOfTheBandWithKZeroForTheInsertionProbeAndNForTheZelvoProbes) {
  const struct {
    std::int32_t sensor, revision, restriction;
    const char* fluid;
    double reynolds, c, n, k;
  } cases[] = {
      {451, 0, 174, "AIR", 50, 0.765693650237898, 0.54, 0},
      {451, 0, 174, "AIR", 1000000, 1.17551728777515, 0.44, 0},
      {451, 0, 174, "H2", 6, 0.102050657744561, 1.2, 0},
      {451, 1, 180, "AIR", 1300, 0.841, 0.397, 0},
      {451, 1, 181, "n2", 35, 0.18, 0.87, 0},
      {286, 0, 0, "Ar", 125, 0.10679967081116, 1.4, 1.4},
      {286, 1, 4711, "AIR", 150, 0.115, 1.1, 1.1},
      {294, 1, 174, "O2", 6000, 0.25, 0.79, 0.79},
  };
  for (const auto& c : cases) {
    kx.GetConstant(c.sensor, c.revision, c.restriction, c.fluid, c.reynolds, dC, dN, dK);
    EXPECT_EQ(dC, c.c) << c.sensor << " " << c.fluid << " " << c.reynolds;
    EXPECT_EQ(dN, c.n) << c.sensor << " " << c.fluid << " " << c.reynolds;
    EXPECT_EQ(dK, c.k) << c.sensor << " " << c.fluid << " " << c.reynolds;
  }
}

TEST_F(KxConstantsTest, WhatNoTableHoldsRaisesWithAllThreeOutputsMinusOne) {
  const struct {
    std::int32_t sensor, revision, restriction;
    const char* fluid;
    double reynolds;
    std::int32_t error;
    const char* text;
  } cases[] = {
      {451, 0, 180, "AIR", 50, 701,
       "No constants available for sensor code 451, revision code 0, restriction code 180."},
      {294, 0, 0, "AIR", 50, 701,
       "No constants available for sensor code 294, revision code 0, restriction code 0."},
      {-1, -2, -3, "AIR", 50, 701,
       "No constants available for sensor code -1, revision code -2, restriction code -3."},
      {451, 1, 181, "H2", 50, 702, "Cannot find Probe 12 mm CTA constants for fluid H2"},
      {451, 1, 180, "h2", 50, 702, "Cannot find Probe 8 mm CTA constants for fluid h2"},
      {451, 0, 174, "C4H10", 50, 702, "Cannot find Probe 6 mm KX constants for fluid C4H10"},
      {451, 0, 174, " AIR", 50, 702, "Cannot find Probe 6 mm KX constants for fluid  AIR"},
      {286, 0, 0, "XE", 50, 702, "Cannot find Zelvo 74E KX constants for fluid XE"},
      // Cells the tables leave empty, as C or as N.
      {451, 1, 180, "N2", 400, 702, "Cannot find Probe 8 mm CTA constants for fluid N2"},
      {451, 1, 180, "o2", 1300, 702, "Cannot find Probe 8 mm CTA constants for fluid o2"},
      {451, 1, 181, "O2", 80, 702, "Cannot find Probe 12 mm CTA constants for fluid O2"},
      {286, 1, 0, "N2", 150, 702, "Cannot find Zelvo 74E CTA constants for fluid N2"},
      {294, 1, 0, "N2", 6000, 702, "Cannot find Zelvo 14E CTA constants for fluid N2"},
  };
  for (const auto& c : cases) {
    dC = dN = dK = 0.5;
    const auto failure = Failure(
        [&] { kx.GetConstant(c.sensor, c.revision, c.restriction, c.fluid, c.reynolds, dC, dN, dK); });
    ASSERT_TRUE(failure) << c.text;
    EXPECT_EQ(failure->Number(), UserError(c.error)) << c.text;
    EXPECT_EQ(failure->Description(), c.text);
    EXPECT_EQ(failure->Source(), "clsKX.GetConstant:KVNSensor2");
    EXPECT_EQ(dC, -1.0) << c.text;
    EXPECT_EQ(dN, -1.0) << c.text;
    EXPECT_EQ(dK, -1.0) << c.text;
  }
  // Beside an empty cell the row answers.
  kx.GetConstant(451, 1, 180, "N2", 50, dC, dN, dK);
  EXPECT_EQ(dC, 1.0);
  kx.GetConstant(294, 1, 0, "N2", 1700, dC, dN, dK);
  EXPECT_EQ(dN, 0.575);
}

TEST_F(KxConstantsTest, TheConversionConstantOfAFluidOrError723) {
  const struct {
    std::int32_t sensor, revision, restriction;
    const char* fluid;
    double constant;  // -1: error 723
  } cases[] = {
      {451, 0, 174, "h2", 0.551942196183191},
      {451, 0, 175, "C4H10 #1", 0.759706214876663},
      {451, 1, 181, "Co2", 1},
      {286, 1, 0, "XE", 1},
      {294, 1, 7, "", 1},
      {451, 0, 174, "C4H10", -1},
      {451, 1, 182, "AIR", -1},
      {294, 0, 0, "AIR", -1},
      // A CTA probe holds no constant for hydrogen and helium.
      {451, 1, 180, "HE", -1},
      {451, 1, 181, "h2", -1},
  };
  for (const auto& c : cases) {
    if (c.constant != -1) {
      EXPECT_EQ(kx.GetMediumConversionConstant(c.sensor, c.revision, c.restriction, c.fluid), c.constant)
          << c.sensor << " " << c.fluid;
      continue;
    }
    const auto failure =
        Failure([&] { kx.GetMediumConversionConstant(c.sensor, c.revision, c.restriction, c.fluid); });
    ASSERT_TRUE(failure) << c.sensor << " " << c.fluid;
    EXPECT_EQ(failure->Number(), UserError(723));
    EXPECT_EQ(failure->Source(), "KVNSensor2");
    EXPECT_EQ(failure->Description(), std::string("No conversion constant available for fluid ") + c.fluid);
  }
}

TEST_F(KxConstantsTest, TheMaximumFlowIsInLnPerMinuteAndMinusOneForWhatTheTableDoesNotHold) {
  const struct {
    std::int32_t sensor, revision, restriction;
    const char* fluid;
    double maxFlow;
  } cases[] = {{286, 0, 0, "AR", 4},      {286, 1, 0, "ar", 2},    {286, 2, 0, "AR", -1},
               {451, 1, 181, "AIR", 200}, {451, 1, 181, "AR", 50}, {451, 1, 182, "AIR", -1},
               {451, 1, 183, "AIR", -1},  {451, 0, 174, "H2", -1}, {294, 1, 0, "xe", -1}};
  for (const auto& c : cases) {
    std::string sFlowUnit = "kg/s";
    EXPECT_EQ(kx.GetMaxFlow(c.sensor, c.revision, c.restriction, c.fluid, sFlowUnit), c.maxFlow)
        << c.sensor << "/" << c.revision << "/" << c.restriction << " " << c.fluid;
    EXPECT_EQ(sFlowUnit, "ln/min");
  }
}

}  // namespace
}  // namespace KVNSensor2::testing
