#include <gtest/gtest.h>

#include <string>

#include "sensor/classic/cls_kx_sensor_const_table.h"

namespace KVNSensor::testing {
namespace {

// The tables themselves are the sensor library's, whose tests compare every cell with its source; these are
// the classic answers around them.
TEST(ConstTableTest, GetConstantAnswersAsTextAndSetsKAfterTheTable) {
  const clsKX_SensorConstTable table;
  const struct {
    const char* what;
    std::int32_t sensor, revision, restriction;
    const char* fluid;
    double reynolds;
    std::string text;
    double c, n, k;  // expected outputs; the caller's are 7, 8, 9
  } cases[] = {
      {"no table", 451, 0, 180, "AIR", 100,
       "No constants available for sensor code 451, revision code 0, "
       "restriction code 180.",
       7, 8, 9},
      {"no row", 451, 1, 180, "H2", 100, "Cannot find Probe 8 mm CTA constants for fluidname: H2", 7, 8, 0},
      {"no row, K is N", 286, 0, 0, "XE", 100, "Cannot find Zelvo constants for fluidname: XE", 7, 8, 8},
      {"an empty cell", 451, 1, 180, "n2", 100, "Cannot find Probe 8 mm CTA constants for fluidname: n2", 7,
       8, 0},
      {"found", 451, 1, 180, "air", 100, "", 0.65, 0.44, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double dC = 7;
    double dN = 8;
    double dK = 9;
    EXPECT_EQ(table.GetConstant(c.sensor, c.revision, c.restriction, c.fluid, c.reynolds, dC, dN, dK),
              c.text);
    EXPECT_EQ(dC, c.c);
    EXPECT_EQ(dN, c.n);
    EXPECT_EQ(dK, c.k);
  }
}

TEST(ConstTableTest, FactorBConversionConstantsAndMaximumFlows) {
  const clsKX_SensorConstTable table;
  double dFactorB = 3;
  EXPECT_EQ(table.GetFactorB(286, 999, dFactorB), "");
  EXPECT_EQ(dFactorB, 22.713504215434);
  EXPECT_EQ(table.GetFactorB(451, 174, dFactorB), "");
  EXPECT_EQ(dFactorB, 24.2964851009185);
  EXPECT_EQ(table.GetFactorB(451, 175, dFactorB), "");
  EXPECT_EQ(dFactorB, 24.1538014);
  EXPECT_EQ(table.GetFactorB(451, 180, dFactorB), "Cannot find factor B constant for restriction code: 180");
  EXPECT_EQ(table.GetFactorB(294, 174, dFactorB), "Cannot find factor B constant for sensor code: 294");
  EXPECT_EQ(dFactorB, 24.1538014);

  EXPECT_EQ(table.GetMediumConversionConstant(451, 0, 174, "XE"), -1);
  EXPECT_EQ(table.GetMediumConversionConstant(451, 0, 180, "AIR"), -1);
  EXPECT_EQ(table.GetMediumConversionConstant(451, 1, 180, "H2"), -1);
  EXPECT_EQ(table.GetMediumConversionConstant(294, 0, 181, "AIR"), -1);
  EXPECT_EQ(table.GetMediumConversionConstant(451, 0, 174, "AIR"), 1);
  std::string sUnit;
  EXPECT_EQ(table.GetMaxFlow(286, 0, 0, "AR", sUnit), 4);
  EXPECT_EQ(sUnit, "ln/min");
}

}  // namespace
}  // namespace KVNSensor::testing
