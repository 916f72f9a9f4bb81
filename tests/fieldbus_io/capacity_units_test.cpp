#include "fieldbus_io/capacity_units.h"

#include <gtest/gtest.h>

namespace KVNMultiFluidWriteFB {
namespace {

using Encoding = CapacityUnits::Encoding;

TEST(CapacityUnits, NamesEncodeToSensorTypeAndIndex) {
  struct Case {
    const char* sName;
    Encoding expected;
  };
  const Case cases[] = {
      {"bar(a)", {0, 64}},
      {"mbar(g)", {0, 129}},
      {"kgf/cm2a", {0, 71}},
      {"cmH2Od", {0, 196}},
      {"bar", {0, 0}},
      {"LN/MIN", {3, 0}},
      {"sccm", {3, 10}},
      {"°C", {5, 0}},
      {"kg/m3", {9, 3}},
      {"ug", {8, 3}},
      {"rpm", {7, 2}},
      {"ul/min", {1, 7}},
      // The suffix is taken off, and its kind counts for pressures only.
      {"kg/h(a)", {2, 0}},
      // No suffix ("sia") and in no cell; only the suffix test trims.
      {"psia", {4, 0}},
      {" bar", {4, 0}},
      // The free unit name, as any unlisted name; an empty name is the free unit too.
      {"capunitstr", {4, 0}},
      {"furlong/min", {4, 0}},
      {"", {4, 0}},
      {"(a)", {4, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(CapacityUnits::Encode(c.sName), c.expected) << c.sName;
}

TEST(CapacityUnits, TheTableHoldsTenSensorTypes) {
  const auto& table = CapacityUnits::UnitTable();
  EXPECT_EQ(table[3][11], "slm");
  EXPECT_EQ(table[0][11], "gf/cm2");
  EXPECT_EQ(table[4][2], "capunitstr");
  EXPECT_EQ(table[1][8], "");
}

}  // namespace
}  // namespace KVNMultiFluidWriteFB
