// The instrument's own 100-entry table: its identity state, the run of valid points, the spline
// and polynomial mapping, the roundings and clamps, and the inverse look-up with its extended ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "conversion/cls_lut_table.h"
#include "tests/automation/error_number.h"

namespace KVNMultiFluidDLL {
namespace {

const BoundedDoubles kIdentityPolynome{0, {0, 1, 0, 0}};

BoundedDoubles FromZero(std::vector<double> adValues) { return BoundedDoubles{0, std::move(adValues)}; }

// floor(k * 65535 / 99) in integers.
std::int32_t IdentityEntry(int k) { return static_cast<std::int32_t>(k * 65535 / 99); }

void ExpectIdentityTable(const clsLUTtable& table) {
  EXPECT_FALSE(table.bComputed());
  for (int k = 0; k < clsLUTtable::kEntries; ++k) EXPECT_EQ(table.lut(k), IdentityEntry(k)) << "entry " << k;
  EXPECT_EQ(table.x_offset(), 0);
  EXPECT_EQ(table.y_offset(), 0);
  EXPECT_EQ(table.x_scale(), 99);
  EXPECT_EQ(table.y_scale(), 1.0 / 65535);
}

void ExpectNeverFalls(const clsLUTtable& table) {
  for (int k = 1; k < clsLUTtable::kEntries; ++k) EXPECT_GE(table.lut(k), table.lut(k - 1)) << "entry " << k;
}

// 21 points rising in both X and Y, the Y side bending.
BoundedDoubles RisingX() {
  std::vector<double> adX;
  for (int i = 0; i < clsLUTtable::kPoints; ++i) adX.push_back(0.5 + 0.2 * i);
  return FromZero(adX);
}
BoundedDoubles RisingY() {
  std::vector<double> adY;
  for (int i = 0; i < clsLUTtable::kPoints; ++i) adY.push_back(0.001 * i + 0.0004 * i * i);
  return FromZero(adY);
}

TEST(LutTable, TheIdentityTableIsTheRampOfFullScaleOver99Intervals) {
  EXPECT_EQ(IdentityEntry(1), 661);
  EXPECT_EQ(IdentityEntry(2), 1323);
  EXPECT_EQ(IdentityEntry(3), 1985);
  EXPECT_EQ(IdentityEntry(97), 64211);
  EXPECT_EQ(IdentityEntry(98), 64873);
  EXPECT_EQ(IdentityEntry(99), 65535);
  // A single point has no rising neighbour: the identity state stays.
  clsLUTtable table;
  EXPECT_FALSE(table.write_lut(FromZero({1}), FromZero({1}), kIdentityPolynome));
  ExpectIdentityTable(table);
}

TEST(LutTable, RefusedPointsLeaveTheIdentityTable) {
  const struct {
    const char* sCase;
    BoundedDoubles adX, adY, adPolynome;
  } cases[] = {
      {"second X not above the first", FromZero({1, 1, 2}), FromZero({0, 1, 2}), kIdentityPolynome},
      {"second X below the first", FromZero({2, 1}), FromZero({0, 1}), kIdentityPolynome},
      {"second Y not above the first", FromZero({0, 1}), FromZero({1, 1}), kIdentityPolynome},
      {"a polynomial falling over the points", FromZero({0, 1}), FromZero({0, 1}), FromZero({0, -1, 0, 0})},
      {"a polynomial flat over the points", FromZero({0, 1}), FromZero({0, 1}), FromZero({5, 0, 0, 0})},
      // Lower bound 1: 21 elements reach index 21, beyond the last slot.
      {"an array from index 1", BoundedDoubles{1, RisingX().adValues}, RisingY(), kIdentityPolynome},
      {"a negative index", BoundedDoubles{-1, {0, 1}}, FromZero({0, 1}), kIdentityPolynome},
      {"a polynomial of five coefficients", FromZero({0, 1}), FromZero({0, 1}), FromZero({0, 1, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    clsLUTtable table;
    EXPECT_FALSE(table.write_lut(c.adX, c.adY, c.adPolynome));
    ExpectIdentityTable(table);
  }
}

TEST(LutTable, SlotsCopiedBeforeAFaultKeepTheirValues) {
  clsLUTtable table;
  // Slots 1 to 20 take the first 20 points before index 21 fails; slot 0 stays 0.
  EXPECT_FALSE(table.write_lut(BoundedDoubles{1, RisingX().adValues}, RisingY(), kIdentityPolynome));
  // Empty arrays copy nothing, so the next table is computed from what the slots hold: X from 0
  // at slot 0 (0) over 0.5, 0.7, ... and Y 0 everywhere, which does not rise.
  EXPECT_FALSE(table.write_lut({}, {}, {}));
  ExpectIdentityTable(table);
  EXPECT_TRUE(table.write_lut({}, RisingY(), kIdentityPolynome));
  EXPECT_EQ(table.x_offset(), 0);
  EXPECT_EQ(table.x_scale(), 99 / (0.5 + 0.2 * 19));
}

TEST(LutTable, RisingPointsGiveATableWhoseInverseReturnsThePoints) {
  clsLUTtable table;
  const BoundedDoubles adX = RisingX();
  const BoundedDoubles adY = RisingY();
  ASSERT_TRUE(table.write_lut(adX, adY, kIdentityPolynome));
  EXPECT_TRUE(table.bComputed());
  EXPECT_EQ(table.lut(0), 0);
  EXPECT_EQ(table.lut(99), 65535);
  EXPECT_EQ(table.perform_lut_linearization_inv(adY.adValues[0]), adX.adValues[0]);
  // Between the points the inverse stays between their X values, and it rises with the output.
  double dPrevious = adX.adValues[0];
  for (int i = 1; i < clsLUTtable::kPoints; ++i) {
    const double dMid = (adY.adValues[i - 1] + adY.adValues[i]) / 2;
    const double dX = table.perform_lut_linearization_inv(dMid);
    EXPECT_GT(dX, adX.adValues[i - 1]) << "point " << i;
    EXPECT_LT(dX, adX.adValues[i]) << "point " << i;
    EXPECT_GT(dX, dPrevious);
    dPrevious = dX;
  }
}

TEST(LutTable, TheRunOfValidPointsEndsAtTheFirstSlotThatDoesNotRise) {
  const struct {
    const char* sCase;
    std::vector<double> adPoints;
    double dLastValidX;
  } cases[] = {
      // Slot 10 holds zeros, below the tenth point: the run is slots 0 to 9.
      {"ten positive points", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10},
      // Slot 10's zeros lie above a negative tenth point and join the run.
      {"ten negative points", {-10, -9, -8, -7, -6, -5, -4, -3, -2, -1}, 0},
      {"a point falling back", {1, 2, 3, 2.5, 5}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    clsLUTtable table;
    EXPECT_TRUE(table.write_lut(FromZero(c.adPoints), FromZero(c.adPoints), kIdentityPolynome));
    EXPECT_EQ(table.x_offset(), c.adPoints[0]);
    EXPECT_EQ(table.x_scale(), 99 / (c.dLastValidX - c.adPoints[0]));
    EXPECT_EQ(table.y_scale(), (c.dLastValidX - c.adPoints[0]) / 65535);
  }
}

TEST(LutTable, TwoPointsGiveTheStraightLineMappedByThePolynomial) {
  const struct {
    const char* sCase;
    BoundedDoubles adPolynome;
    double (*expected)(double dFraction);
    bool bRising;
  } cases[] = {
      {"identity", kIdentityPolynome, [](double f) { return f; }, true},
      {"offset and gain", FromZero({3, 2, 0, 0}), [](double f) { return f; }, true},
      {"square", FromZero({0, 0, 1, 0}), [](double f) { return f * f; }, true},
      // The first entries of a cube all round to 0: complete, but not rising.
      {"cube", FromZero({0, 0, 0, 1}), [](double f) { return f * f * f; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sCase);
    clsLUTtable table;
    EXPECT_EQ(table.write_lut(FromZero({2, 4}), FromZero({0, 1}), c.adPolynome), c.bRising);
    for (int k = 0; k < clsLUTtable::kEntries; ++k) {
      EXPECT_NEAR(table.lut(k), 65535 * c.expected(k / 99.0), 0.5 + 1e-6) << "entry " << k;
    }
  }
}

TEST(LutTable, EntriesRoundHalvesUpAndAreClamped) {
  // X from 0 to 99 puts entry k at X = k; Y at 65535 makes the output scale 1, so entry 1 stands
  // exactly on the point (1, 12.5) and entry 2 on (2, 25).
  std::vector<double> adX{0};
  std::vector<double> adY{0};
  for (int i = 1; i < 20; ++i) {
    adX.push_back(i);
    adY.push_back(12.5 * i);
  }
  adX.push_back(99);
  adY.push_back(65535);
  clsLUTtable table;
  EXPECT_TRUE(table.write_lut(FromZero(adX), FromZero(adY), kIdentityPolynome));
  EXPECT_EQ(table.y_scale(), 1);
  EXPECT_EQ(table.lut(1), 13);
  EXPECT_EQ(table.lut(2), 25);
  EXPECT_EQ(table.lut(19), 238);
  EXPECT_EQ(table.lut(99), 65535);
}

TEST(LutTable, AFlatTopIsKeptNonFallingAndReportedAsNotRising) {
  // P(s) = 1 - (1 - s)^3 flattens towards the last point, so the last entries meet at full scale.
  clsLUTtable table;
  EXPECT_FALSE(table.write_lut(FromZero({0, 1}), FromZero({0, 1}), FromZero({0, 3, -3, 1})));
  EXPECT_TRUE(table.bComputed());
  ExpectNeverFalls(table);
  EXPECT_EQ(table.lut(0), 0);
  EXPECT_EQ(table.lut(98), 65535);
  EXPECT_EQ(table.lut(99), 65535);
  EXPECT_LT(table.lut(97), 65535);
  // At and above the flat top the inverse gives the X of position 98.
  EXPECT_EQ(table.perform_lut_linearization_inv(1), 98 / 99.0);
  EXPECT_EQ(table.perform_lut_linearization_inv(2), 98 / 99.0);
}

TEST(LutTable, ASplineOvershootIsFlattenedIntoACompleteTable) {
  // A steep rise followed by a flat stretch overshoots and falls back between the points.
  clsLUTtable table;
  EXPECT_FALSE(table.write_lut(FromZero({0, 1, 2, 3}), FromZero({0, 10, 10.01, 10.02}), kIdentityPolynome));
  ExpectNeverFalls(table);
  EXPECT_EQ(table.lut(99), 65535);
}

TEST(LutTable, TheLastEntryStandsForTheLastValidPoint) {
  // 99 / x_scale + x_offset lands one unit in the last place beyond 1.06 here; the entry is taken
  // at the point itself.
  clsLUTtable table;
  EXPECT_TRUE(table.write_lut(FromZero({0.1, 1.06}), FromZero({0, 100}), kIdentityPolynome));
  EXPECT_GT(99 / table.x_scale() + table.x_offset(), 1.06);
  EXPECT_EQ(table.lut(99), 65535);
}

TEST(LutTable, TheInverseExtendsTheEndIntervalsInAStraightLine) {
  // From X 0 to 1 and Y 0 to 1 the first interval runs from entry 0 to 662, the last from 64873
  // to 65535: 662 counts per 1/99 of X at both ends.
  clsLUTtable table;
  ASSERT_TRUE(table.write_lut(FromZero({0, 1}), FromZero({0, 1}), kIdentityPolynome));
  ASSERT_EQ(table.lut(1), 662);
  ASSERT_EQ(table.lut(98), 64873);
  EXPECT_NEAR(table.perform_lut_linearization_inv(-662.0 / 65535), -1 / 99.0, 1e-12);
  EXPECT_NEAR(table.perform_lut_linearization_inv(-3 * 662.0 / 65535), -3 / 99.0, 1e-12);
  EXPECT_NEAR(table.perform_lut_linearization_inv((65535 + 662.0) / 65535), 100 / 99.0, 1e-12);
  EXPECT_EQ(table.perform_lut_linearization_inv(0), 0);
}

TEST(LutTable, ArithmeticFaults) {
  // An overflow while the table is computed ends it with False.
  clsLUTtable table;
  EXPECT_FALSE(table.write_lut(FromZero({0, 1}), FromZero({0, 1e200}), FromZero({0, 0, 0, 1})));
  EXPECT_FALSE(table.bComputed());
  // The inverse raises its own: a table never computed has no output scale.
  const clsLUTtable fresh;
  EXPECT_EQ(automation::ErrorNumberOf([&] { fresh.perform_lut_linearization_inv(1); }), 11);
}

TEST(LutTable, IntegerRoutines) {
  const struct {
    std::int32_t a;
    std::int16_t n;
    std::int32_t expected;
  } shifts[] = {
      {6, 1, 3},           {7, 1, 3},           {0, 1, 0},
      {-1, 1, 0x7FFFFFFF}, {-2, 1, 0x7FFFFFFF}, {std::numeric_limits<std::int32_t>::min(), 1, 0x40000000},
      {-1, 4, 0x0FFFFFFF}, {-1, 31, 1},         {0x7FFFFFFF, 31, 0},
  };
  for (const auto& s : shifts) {
    EXPECT_EQ(shift_right(s.a, s.n), s.expected) << s.a << " >> " << s.n;
    EXPECT_EQ(static_cast<std::uint32_t>(shift_right(s.a, s.n)), static_cast<std::uint32_t>(s.a) >> s.n);
  }
  EXPECT_EQ(automation::ErrorNumberOf([] { shift_right(1, 0); }), 5);
  EXPECT_EQ(automation::ErrorNumberOf([] { shift_right(1, 32); }), 5);

  const struct {
    double v;
    std::int16_t n;
    double expected;
  } roundings[] = {
      {2.7, 0, 2}, {-2.5, 0, -3}, {13, 0, 13}, {12.5 + 0.5, 0, 13}, {12.49 + 0.5, 0, 12}, {1.25, 1, 1.2},
  };
  for (const auto& r : roundings) EXPECT_EQ(round_down(r.v, r.n), r.expected) << r.v << " at " << r.n;
}

}  // namespace
}  // namespace KVNMultiFluidDLL
