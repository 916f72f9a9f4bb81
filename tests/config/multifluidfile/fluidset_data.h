/*
 * Builds data objects filled with predictable values and compares two of them item by item. A
 * record's own property list drives both the filling and the comparing, so a property added to
 * that list is covered by both without a change here. The data behind a fluidset's methods (curve
 * points, unit types, constants and mixture components) is not reached that way and is filled and
 * compared by hand. Each comparison carries a path such as "fluidsets[4].mixture", so a failed
 * expectation names the place that differs.
 */
#pragma once
// Data objects for the fluidset file tests: one with a distinct value in every stored property of
// the instrument record and of each fluidset slot, a look-up table, capacity-unit types, polynomial
// constants and a mixture per slot; and the comparison of two objects in all that a file holds.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "datamodel/data.h"

namespace KVNMultiFluidFile::testing {

// A value that differs per record (seed) and per property (index).
inline void Distinct(std::string& value, int seed, int index) {
  // Seed 1 and index 2 give "t1-2 °C"; the degree sign puts a character outside ASCII into every
  // text.
  value = "t" + std::to_string(seed) + "-" + std::to_string(index) + " °C";
}
// The added 0.1 has no exact binary form, so a value such as 77003.1 comes back equal only if
// enough digits were written.
inline void Distinct(double& value, int seed, int index) { value = seed * 1000.0 + index + 0.1; }
inline void Distinct(std::int32_t& value, int seed, int index) { value = seed * 1000 + index; }
// The factor is 100 rather than 1000 to stay within 16 bits: seed 77 and index 5 give 7705, where
// 77005 would not fit.
inline void Distinct(std::int16_t& value, int seed, int index) {
  value = static_cast<std::int16_t>(seed * 100 + index);
}
// The sum is kept modulo 256, so it stays a valid byte for any seed and index.
inline void Distinct(std::uint8_t& value, int seed, int index) {
  value = static_cast<std::uint8_t>(seed + index);
}
inline void Distinct(bool& value, int seed, int index) { value = (seed + index) % 2 == 0; }

template <typename Record>
void FillDistinct(Record& record, int seed) {
  // Counts every property whatever its type, so a value depends on the property's place in the
  // list.
  int index = 0;
  for (const auto& property : Record::Properties().Properties()) {
    // The visit yields a typed member pointer, which picks the Distinct overload. Those take
    // non-const references, so a property type without its own overload fails to compile.
    std::visit([&](auto member) { Distinct(record.*member, seed, index); }, property.member);
    ++index;
  }
}

inline void FillFluidSet(KVNDataClassic::FluidSet& fluidSet, int seed) {
  FillDistinct(fluidSet, seed);
  std::string sWarning;
  // The points rise in both coordinates, as the table refuses falling ones: seed 1 gives (1.25,
  // 1.5), (1.5, 2.0), (1.75, 2.5).
  for (int point = 1; point <= 3; ++point)
    fluidSet.AddLUTElement(point * 0.25 + seed, point * 0.5 + seed, sWarning);
  fluidSet.SetCapUnitType("mln/min", 1.25 + seed, 273.15, 1.01325);
  fluidSet.SetCapUnitType("g/h", 2.5 + seed, 293.15, 2.0);
  // Dividing by 8.0 keeps the fraction, and eighths are exact in binary: seed 1 gives 1.0, 1.125
  // and so on up to 2.125.
  for (int index = 0; index < 10; ++index) fluidSet.SetPolUs(index, seed + index / 8.0);
  auto mix = fluidSet.oMix();
  FillDistinct(*mix, seed);
  // The second component gets the next seed, so two components that change places are noticed.
  for (int component = 0; component < 2; ++component)
    FillDistinct(*mix->aoMixComponent(mix->AddMixComponent()), seed + component);
}

inline std::shared_ptr<KVNDataClassic::Data> FilledData() {
  auto data = std::make_shared<KVNDataClassic::Data>();
  // Seed 77 lies apart from the slot seeds, which start at 1.
  FillDistinct(*data->oInstrData(), 77);
  // The bound is inclusive, because kFluidsetIndexTmp is itself a slot.
  for (std::int32_t slot = 0; slot <= KVNDataClassic::Data::kFluidsetIndexTmp; ++slot) {
    FillFluidSet(*data->aoFluidSets(slot), slot + 1);
  }
  return data;
}

template <typename Record>
void ExpectSameProperties(const Record& expected, const Record& actual, const std::string& sWhere) {
  for (const auto& property : Record::Properties().Properties()) {
    std::visit(
        [&](auto member) {
          const auto& a = expected.*member;
          const auto& b = actual.*member;
          // The test must be made at compile time, since std::isnan does not accept the text
          // properties.
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(a)>, double>) {
            // NaN is unequal even to itself, so an expected NaN is met by any NaN. The return
            // leaves the lambda alone, and the loop goes on to the next property.
            if (std::isnan(a)) {
              EXPECT_TRUE(std::isnan(b)) << sWhere << "." << property.name;
              return;
            }
          }
          EXPECT_EQ(a, b) << sWhere << "." << property.name;
        },
        property.member);
  }
}

// The look-up table, capacity-unit types and polynomial constants.
inline void ExpectSameCurve(const KVNDataClassic::FluidSet& expected, const KVNDataClassic::FluidSet& actual,
                            const std::string& sWhere) {
  // A failed ASSERT leaves this function but not its caller, and it keeps the loop below from
  // asking for points one side does not have.
  ASSERT_EQ(expected.lLUTElementCount(), actual.lLUTElementCount()) << sWhere;
  std::string sWarning;
  for (std::int32_t index = 0; index < expected.lLUTElementCount(); ++index) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    expected.GetLUTElement(index, x1, y1, sWarning);
    actual.GetLUTElement(index, x2, y2, sWarning);
    EXPECT_EQ(x1, x2) << sWhere;
    EXPECT_EQ(y1, y2) << sWhere;
  }
  // The lists must agree first, because the loop looks up both sides by the expected names.
  ASSERT_EQ(expected.GetListCapUnitType(), actual.GetListCapUnitType()) << sWhere;
  for (const auto& sName : expected.GetListCapUnitType()) {
    double d1 = 0, t1 = 0, p1 = 0, d2 = 0, t2 = 0, p2 = 0;
    expected.GetCapUnitType(sName, d1, t1, p1, sWarning);
    actual.GetCapUnitType(sName, d2, t2, p2, sWarning);
    EXPECT_EQ(d1, d2) << sWhere << " " << sName;
    EXPECT_EQ(t1, t2) << sWhere << " " << sName;
    EXPECT_EQ(p1, p2) << sWhere << " " << sName;
  }
  ASSERT_EQ(expected.lPolUsCount(), actual.lPolUsCount()) << sWhere;
  for (std::int32_t index = 0; index < expected.lPolUsCount(); ++index) {
    double c1 = 0, c2 = 0;
    expected.GetPolUs(index, c1);
    actual.GetPolUs(index, c2);
    EXPECT_EQ(c1, c2) << sWhere << " constant " << index;
  }
}

inline void ExpectSameMixture(const KVNDataClassic::Mix& expected, const KVNDataClassic::Mix& actual,
                              const std::string& sWhere) {
  ExpectSameProperties(expected, actual, sWhere);
  ASSERT_EQ(expected.lMixComponentCount(), actual.lMixComponentCount()) << sWhere;
  for (std::int32_t index = 0; index < expected.lMixComponentCount(); ++index) {
    ExpectSameProperties(*expected.aoMixComponent(index), *actual.aoMixComponent(index),
                         sWhere + ".components[" + std::to_string(index) + "]");
  }
}

// Everything a fluidset file holds.
inline void ExpectSameFileContents(const KVNDataClassic::Data& expected, const KVNDataClassic::Data& actual) {
  ExpectSameProperties(*expected.oInstrData(), *actual.oInstrData(), "instrument");
  for (std::int32_t slot = 0; slot <= KVNDataClassic::Data::kFluidsetIndexTmp; ++slot) {
    const std::string sWhere = "fluidsets[" + std::to_string(slot) + "]";
    const auto& a = *expected.aoFluidSets(slot);
    const auto& b = *actual.aoFluidSets(slot);
    ExpectSameProperties(a, b, sWhere);
    // Properties, curve and mixture are each compared even when an earlier one differs, so one run
    // reports all three.
    ExpectSameCurve(a, b, sWhere);
    ExpectSameMixture(*a.oMix(), *b.oMix(), sWhere + ".mixture");
  }
}

}  // namespace KVNMultiFluidFile::testing
