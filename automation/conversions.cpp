#include "automation/conversions.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "automation/runtime_error.h"
#include "automation/text.h"

namespace automation {

namespace {

struct TypeNameEntry {
  VbVarType type;
  const char* name;
};

constexpr std::array kTypeNames{
    TypeNameEntry{VbVarType::Empty, "Empty"},       TypeNameEntry{VbVarType::Null, "Null"},
    TypeNameEntry{VbVarType::Integer, "Integer"},   TypeNameEntry{VbVarType::Long, "Long"},
    TypeNameEntry{VbVarType::Single, "Single"},     TypeNameEntry{VbVarType::Double, "Double"},
    TypeNameEntry{VbVarType::Currency, "Currency"}, TypeNameEntry{VbVarType::Date, "Date"},
    TypeNameEntry{VbVarType::String, "String"},     TypeNameEntry{VbVarType::Object, "Object"},
    TypeNameEntry{VbVarType::Error, "Error"},       TypeNameEntry{VbVarType::Boolean, "Boolean"},
    TypeNameEntry{VbVarType::Variant, "Variant"},   TypeNameEntry{VbVarType::Decimal, "Decimal"},
    TypeNameEntry{VbVarType::Byte, "Byte"},
};

std::string NameOfType(VbVarType type) {
  for (const auto& entry : kTypeNames) {
    if (entry.type == type) return entry.name;
  }
  return "Unknown";
}

[[noreturn]] void RaiseFor(const Variant& value, const char* conversion) {
  if (value.IsNull()) throw RuntimeError(error::kInvalidUseOfNull, conversion);
  if (const auto* object = value.If<ObjectRef>()) {
    // An object converts through its default member, which no component class has.
    throw RuntimeError(object->IsNothing() ? error::kObjectNotSet : error::kMemberNotFound, conversion);
  }
  throw RuntimeError(error::kTypeMismatch, conversion);
}

// The value as a number, or nothing for the kinds that have none (text that is no number
// included).
std::optional<double> NumberOf(const Variant& value, const NumberSeparators& separators) {
  if (value.IsEmpty()) return 0.0;
  if (const auto* flag = value.If<bool>()) return *flag ? -1.0 : 0.0;
  if (const auto* number = value.If<std::uint8_t>()) return *number;
  if (const auto* number = value.If<std::int16_t>()) return *number;
  if (const auto* number = value.If<std::int32_t>()) return *number;
  if (const auto* number = value.If<float>()) return *number;
  if (const auto* number = value.If<double>()) return *number;
  if (const auto* amount = value.If<Currency>()) return amount->ToDouble();
  if (const auto* date = value.If<Date>()) return date->Serial();
  if (const auto* text = value.If<std::string>()) return ParseNumber(*text, separators);
  return std::nullopt;
}

double ToDouble(const Variant& value, const NumberSeparators& separators, const char* conversion) {
  const auto number = NumberOf(value, separators);
  if (!number) RaiseFor(value, conversion);
  if (!std::isfinite(*number)) throw RuntimeError(error::kOverflow, conversion);
  return *number;
}

template <typename Integer>
Integer ToInteger(const Variant& value, const NumberSeparators& separators, const char* conversion) {
  const double rounded = RoundHalfEven(ToDouble(value, separators, conversion));
  if (rounded < static_cast<double>(std::numeric_limits<Integer>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<Integer>::max())) {
    throw RuntimeError(error::kOverflow, conversion);
  }
  return static_cast<Integer>(rounded);
}

std::string CurrencyText(Currency amount, const NumberSeparators& separators) {
  const bool negative = amount.units < 0;
  // Work on the magnitude as unsigned so that the smallest amount does not overflow.
  const auto magnitude =
      negative ? 0 - static_cast<std::uint64_t>(amount.units) : static_cast<std::uint64_t>(amount.units);
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / Currency::kScale);
  std::string fraction = std::to_string(magnitude % Currency::kScale + Currency::kScale).substr(1);
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (!fraction.empty()) text += separators.sDecimal + fraction;
  return text;
}

std::optional<bool> BooleanWord(const std::string& text) {
  const auto word = Trim(text);
  if (EqualsNoCase(word, "True")) return true;
  if (EqualsNoCase(word, "False")) return false;
  return std::nullopt;
}

}  // namespace

double RoundHalfEven(double value) {
  const double nearest = std::round(value);
  if (std::fabs(value - std::trunc(value)) != 0.5) return nearest;
  return 2.0 * std::round(value / 2.0);
}

std::string CStr(const Variant& value, const NumberSeparators& separators) {
  if (value.IsEmpty()) return "";
  if (const auto* text = value.If<std::string>()) return *text;
  if (const auto* flag = value.If<bool>()) return *flag ? "True" : "False";
  if (const auto* number = value.If<std::uint8_t>()) return std::to_string(*number);
  if (const auto* number = value.If<std::int16_t>()) return std::to_string(*number);
  if (const auto* number = value.If<std::int32_t>()) return std::to_string(*number);
  if (const auto* number = value.If<float>()) return FormatGeneralNumber(*number, 7, separators);
  if (const auto* number = value.If<double>()) return FormatGeneralNumber(*number, 15, separators);
  if (const auto* amount = value.If<Currency>()) return CurrencyText(*amount, separators);
  if (const auto* date = value.If<Date>()) return FormatDate(*date);
  if (const auto* failure = value.If<ErrorValue>()) return "Error " + std::to_string(failure->number);
  RaiseFor(value, "CStr");
}

bool CBool(const Variant& value, const NumberSeparators& separators) {
  if (const auto* flag = value.If<bool>()) return *flag;
  if (const auto* text = value.If<std::string>()) {
    if (const auto word = BooleanWord(*text)) return *word;
  }
  return ToDouble(value, separators, "CBool") != 0.0;
}

std::uint8_t CByte(const Variant& value, const NumberSeparators& separators) {
  return ToInteger<std::uint8_t>(value, separators, "CByte");
}

std::int16_t CInt(const Variant& value, const NumberSeparators& separators) {
  return ToInteger<std::int16_t>(value, separators, "CInt");
}

std::int32_t CLng(const Variant& value, const NumberSeparators& separators) {
  return ToInteger<std::int32_t>(value, separators, "CLng");
}

float CSng(const Variant& value, const NumberSeparators& separators) {
  if (const auto* number = value.If<float>()) return *number;
  const double number = ToDouble(value, separators, "CSng");
  if (std::fabs(number) > std::numeric_limits<float>::max()) throw RuntimeError(error::kOverflow, "CSng");
  return static_cast<float>(number);
}

double CDbl(const Variant& value, const NumberSeparators& separators) {
  return ToDouble(value, separators, "CDbl");
}

Currency CCur(const Variant& value, const NumberSeparators& separators) {
  if (const auto* amount = value.If<Currency>()) return *amount;
  const double units = RoundHalfEven(ToDouble(value, separators, "CCur") * Currency::kScale);
  // 2^63 is exactly representable; anything from there on does not fit.
  if (units >= 9.2233720368547758e18 || units < -9.2233720368547758e18)
    throw RuntimeError(error::kOverflow, "CCur");
  return Currency{static_cast<std::int64_t>(units)};
}

Date CDate(const Variant& value, const NumberSeparators& separators) {
  if (const auto* date = value.If<Date>()) return *date;
  if (const auto* text = value.If<std::string>()) {
    if (const auto parsed = ParseDate(*text)) return *parsed;
  }
  const double serial = ToDouble(value, separators, "CDate");
  const Date first = Date::FromParts(100, 1, 1);
  const Date last = Date::FromParts(9999, 12, 31, 23, 59, 59);
  if (serial < first.Serial() || serial >= last.Serial() + 1.0 / 86400.0)
    throw RuntimeError(error::kOverflow, "CDate");
  return Date(serial);
}

bool IsNumeric(const Variant& value, const NumberSeparators& separators) {
  if (value.If<Date>()) return false;
  const auto number = NumberOf(value, separators);
  return number && std::isfinite(*number);
}

std::string TypeName(const Variant& value) {
  if (const auto* object = value.If<ObjectRef>())
    return object->IsNothing() ? "Nothing" : object->ClassName();
  if (const auto* array = value.Array()) return NameOfType(array->elementType) + "()";
  return NameOfType(value.Type());
}

VbVarType VarType(const Variant& value) { return value.Type(); }

}  // namespace automation
