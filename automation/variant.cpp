#include "automation/variant.h"

#include <array>
#include <type_traits>

namespace automation {

Variant::Variant(VariantArray value) : value_(std::make_shared<const VariantArray>(std::move(value))) {}

Variant Variant::Null() {
  Variant null;
  null.value_ = NullValue{};
  return null;
}

VbVarType Variant::Type() const {
  // In the order of the alternatives of value_.
  static constexpr std::array kTypes{
      VbVarType::Empty,  VbVarType::Null,   VbVarType::Boolean, VbVarType::Byte,     VbVarType::Integer,
      VbVarType::Long,   VbVarType::Single, VbVarType::Double,  VbVarType::Currency, VbVarType::Date,
      VbVarType::String, VbVarType::Object, VbVarType::Error,   VbVarType::Array};
  static_assert(kTypes.size() == std::variant_size_v<decltype(value_)>);
  if (const auto* array = Array()) return VbVarType::Array | array->elementType;
  return kTypes[value_.index()];
}

const VariantArray* Variant::Array() const {
  const auto* array = std::get_if<ArrayPointer>(&value_);
  return array ? array->get() : nullptr;
}

bool operator==(const Variant& a, const Variant& b) {
  if (a.value_.index() != b.value_.index()) return false;
  return std::visit(
      [&b](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        const T& other = std::get<T>(b.value_);
        if constexpr (std::is_same_v<T, ObjectRef>) {
          return value.Is(other);
        } else if constexpr (std::is_same_v<T, Variant::ArrayPointer>) {
          return *value == *other;
        } else {
          return value == other;
        }
      },
      a.value_);
}

std::int32_t VariantArray::UpperBound() const {
  return lowerBound + static_cast<std::int32_t>(elements.size()) - 1;
}

bool operator==(const VariantArray& a, const VariantArray& b) {
  return a.elementType == b.elementType && a.lowerBound == b.lowerBound && a.elements == b.elements;
}

}  // namespace automation
