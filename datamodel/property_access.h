#pragma once
// A record's plain property read or set by its name, matched without case, as the fieldbus
// transfer and the validation report move values. The value converts to the property's type
// as an assignment to it would (VB's conversions, user's regional separators); an unknown
// name raises error 438, a value that does not convert the conversion's error (13, 6). A
// read-only property is read by name; setting it raises 438, as a late-bound assignment to a
// property without a setter does.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "automation/variant.h"
#include "datamodel/property_table.h"

namespace KVNDataClassic {

namespace property_access {

inline void Assign(std::string& target, const automation::Variant& value) {
  target = automation::CStr(value);
}
inline void Assign(double& target, const automation::Variant& value) { target = automation::CDbl(value); }
inline void Assign(std::int32_t& target, const automation::Variant& value) {
  target = automation::CLng(value);
}
inline void Assign(std::int16_t& target, const automation::Variant& value) {
  target = automation::CInt(value);
}
inline void Assign(std::uint8_t& target, const automation::Variant& value) {
  target = automation::CByte(value);
}
inline void Assign(bool& target, const automation::Variant& value) { target = automation::CBool(value); }

[[noreturn]] inline void RaiseMemberNotFound() {
  throw automation::RuntimeError(automation::error::kMemberNotFound, "KVNDataClassic");
}

template <typename Record>
const typename PropertyTable<Record>::Property& Named(std::string_view name) {
  const auto* property = Record::Properties().Find(name);
  if (!property) RaiseMemberNotFound();
  return *property;
}

}  // namespace property_access

template <typename Record>
automation::Variant GetProperty(const Record& record, std::string_view name) {
  const auto& table = Record::Properties();
  if (const auto* property = table.Find(name)) {
    return std::visit([&](auto member) { return automation::Variant(record.*member); }, property->member);
  }
  if (const auto* property = table.FindReadOnly(name))
    return automation::Variant((record.*property->getter)());
  property_access::RaiseMemberNotFound();
}

template <typename Record>
void LetProperty(Record& record, std::string_view name, const automation::Variant& value) {
  std::visit([&](auto member) { property_access::Assign(record.*member, value); },
             property_access::Named<Record>(name).member);
}

}  // namespace KVNDataClassic
