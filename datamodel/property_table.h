#pragma once
// The stored properties of a record, looked up by name without regard to case. The fieldbus
// transfer and the validation report move values by property name ("sUserTag" finds
// sUsertag), so those records keep one table of their plain properties. The validation report
// also reads element counts by name; a record lists those as read-only properties, which are
// read through their getter and never set.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "automation/text.h"

namespace KVNDataClassic {

template <typename Record>
class PropertyTable {
 public:
  using Member = std::variant<std::string Record::*, double Record::*, std::int32_t Record::*,
                              std::int16_t Record::*, std::uint8_t Record::*, bool Record::*>;
  struct Property {
    std::string_view name;
    Member member;
  };
  struct ReadOnlyProperty {
    std::string_view name;
    std::int32_t (Record::*getter)() const;
  };

  PropertyTable(std::initializer_list<Property> properties,
                std::initializer_list<ReadOnlyProperty> readOnlyProperties = {})
      : properties_(properties), readOnlyProperties_(readOnlyProperties) {}

  // The stored property of that name, matched without case; nullptr when the record has none.
  const Property* Find(std::string_view name) const { return FindIn(properties_, name); }
  // The read-only property of that name, matched without case; nullptr when the record has none.
  const ReadOnlyProperty* FindReadOnly(std::string_view name) const {
    return FindIn(readOnlyProperties_, name);
  }

  const std::vector<Property>& Properties() const { return properties_; }
  const std::vector<ReadOnlyProperty>& ReadOnlyProperties() const { return readOnlyProperties_; }

 private:
  template <typename Row>
  static const Row* FindIn(const std::vector<Row>& rows, std::string_view name) {
    for (const Row& row : rows) {
      if (automation::EqualsNoCase(row.name, name)) return &row;
    }
    return nullptr;
  }

  std::vector<Property> properties_;
  std::vector<ReadOnlyProperty> readOnlyProperties_;
};

}  // namespace KVNDataClassic

// A record lists its plain properties once, as (type, name) rows in its dispatch order, and
// expands that list with these macros into its fields, its reset and its name table, so a
// field and its name can never differ.
// A type and a member name cannot stand in parentheses.
#define KVN_DATA_DECLARE_PROPERTY(type, name) type name{};  // NOLINT(bugprone-macro-parentheses)
#define KVN_DATA_RESET_PROPERTY(type, name) name = type{};  // NOLINT(bugprone-macro-parentheses)
#define KVN_DATA_PROPERTY_ROW(type, name) {#name, &Record::name},
