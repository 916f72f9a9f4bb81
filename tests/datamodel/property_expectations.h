#pragma once
// Table-driven checks of a record's plain properties against the values a new and a
// cleared record must hold. Every property of the record's name table is listed by name,
// in dispatch order; properties whose new or cleared value is not zero are listed again
// with the values they must hold.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "datamodel/property_table.h"

namespace KVNDataClassic::testing {

enum class Expect {
  kZero,      // 0, "" or False
  kMinusOne,  // -1
  kTrue,      // True
  kKept,      // the value set before Clear
};

struct Exception {
  std::string_view name;
  Expect fresh;
  Expect cleared;
};

struct Expectations {
  std::vector<std::string_view> names;
  std::vector<Exception> exceptions = {};

  Expect For(std::string_view name, bool afterClear) const {
    for (const Exception& exception : exceptions) {
      if (exception.name == name) return afterClear ? exception.cleared : exception.fresh;
    }
    return Expect::kZero;
  }
};

// A distinct non-zero value per property, so a kept value cannot pass by accident.
template <typename T>
T Filled(std::size_t position) {
  if constexpr (std::is_same_v<T, std::string>) {
    return "value " + std::to_string(position);
  } else if constexpr (std::is_same_v<T, bool>) {
    return true;
  } else {
    return static_cast<T>(position % 100 + 2);
  }
}

template <typename T>
bool Matches(const T& value, Expect expect, std::size_t position) {
  switch (expect) {
    case Expect::kZero:
      return value == T{};
    case Expect::kMinusOne:
      if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) return value == static_cast<T>(-1);
      return false;
    case Expect::kTrue:
      if constexpr (std::is_same_v<T, bool>) return value;
      return false;
    case Expect::kKept:
      return value == Filled<T>(position);
  }
  return false;
}

template <typename Record>
void ExpectNamesInOrder(const Expectations& expected) {
  std::vector<std::string_view> actual;
  for (const auto& property : Record::Properties().Properties()) actual.push_back(property.name);
  EXPECT_EQ(actual, expected.names);
}

template <typename Record>
void FillEveryProperty(Record& record) {
  const auto& properties = Record::Properties().Properties();
  for (std::size_t position = 0; position < properties.size(); ++position) {
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(record.*member)>;
          record.*member = Filled<T>(position);
        },
        properties[position].member);
  }
}

template <typename Record>
void ExpectValues(const Record& record, const Expectations& expected, bool afterClear) {
  const auto& properties = Record::Properties().Properties();
  for (std::size_t position = 0; position < properties.size(); ++position) {
    const auto& property = properties[position];
    const Expect expect = expected.For(property.name, afterClear);
    const bool ok =
        std::visit([&](auto member) { return Matches(record.*member, expect, position); }, property.member);
    EXPECT_TRUE(ok) << property.name << (afterClear ? " after Clear" : " when new");
  }
}

// New values, then every property filled and the record cleared.
template <typename Record>
void ExpectNewAndClearedValues(Record& record, const Expectations& expected) {
  ExpectNamesInOrder<Record>(expected);
  ExpectValues(record, expected, false);
  FillEveryProperty(record);
  record.Clear();
  ExpectValues(record, expected, true);
}

}  // namespace KVNDataClassic::testing
