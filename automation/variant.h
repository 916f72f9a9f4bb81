#pragma once
// VB's Variant: one value of any automation type, with VB's VarType codes. The conversions
// (CStr, CLng, ...) are in conversions.h.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "automation/date.h"
#include "automation/object_ref.h"

namespace automation {

enum class VbVarType : std::int32_t {
  Empty = 0,
  Null = 1,
  Integer = 2,
  Long = 3,
  Single = 4,
  Double = 5,
  Currency = 6,
  Date = 7,
  String = 8,
  Object = 9,
  Error = 10,
  Boolean = 11,
  Variant = 12,
  DataObject = 13,
  Decimal = 14,
  Byte = 17,
  Array = 8192,
};

constexpr VbVarType operator|(VbVarType a, VbVarType b) {
  return static_cast<VbVarType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// A fixed-point amount in units of 1/10000, VB's Currency.
struct Currency {
  static constexpr std::int64_t kScale = 10'000;
  std::int64_t units = 0;

  double ToDouble() const { return static_cast<double>(units) / kScale; }
  friend bool operator==(Currency, Currency) = default;
};

// An error value (VB's CVErr): an error number held as data, not raised.
struct ErrorValue {
  std::int32_t number = 0;
  friend bool operator==(ErrorValue, ErrorValue) = default;
};

class Variant;

// A one-dimensional array held in a Variant: its element type (Variant for a Variant array),
// its lower bound and its elements. An array without elements has the upper bound lower - 1.
struct VariantArray {
  VbVarType elementType = VbVarType::Variant;
  std::int32_t lowerBound = 0;
  std::vector<Variant> elements;

  std::int32_t UpperBound() const;
};

class Variant {
 public:
  Variant() = default;  // Empty
  static Variant Null();

  Variant(bool value) : value_(value) {}
  Variant(std::uint8_t value) : value_(value) {}
  Variant(std::int16_t value) : value_(value) {}
  Variant(std::int32_t value) : value_(value) {}
  Variant(float value) : value_(value) {}
  Variant(double value) : value_(value) {}
  Variant(Currency value) : value_(value) {}
  Variant(Date value) : value_(value) {}
  Variant(std::string value) : value_(std::move(value)) {}
  Variant(std::string_view value) : value_(std::string(value)) {}
  Variant(const char* value) : value_(std::string(value)) {}
  Variant(ObjectRef value) : value_(std::move(value)) {}
  Variant(ErrorValue value) : value_(value) {}
  Variant(VariantArray value);
  // Other types (64-bit and unsigned integers, char) have no Variant type of their own: convert
  // them explicitly so that nothing is narrowed unseen.
  template <typename T>
  Variant(T) = delete;

  // VarType: the type code, with the array flag for arrays.
  VbVarType Type() const;
  bool IsEmpty() const { return std::holds_alternative<EmptyValue>(value_); }
  bool IsNull() const { return std::holds_alternative<NullValue>(value_); }
  bool IsObject() const { return std::holds_alternative<ObjectRef>(value_); }
  bool IsArray() const { return std::holds_alternative<ArrayPointer>(value_); }

  // The value when it is held as exactly T, else nullptr.
  template <typename T>
  const T* If() const {
    return std::get_if<T>(&value_);
  }
  const VariantArray* Array() const;

  // Same type and same value; objects are equal when they are the same object.
  friend bool operator==(const Variant& a, const Variant& b);

 private:
  struct EmptyValue {
    friend bool operator==(EmptyValue, EmptyValue) = default;
  };
  struct NullValue {
    friend bool operator==(NullValue, NullValue) = default;
  };
  // Arrays are shared and never changed in place, which keeps VB's copy-on-assignment.
  using ArrayPointer = std::shared_ptr<const VariantArray>;

  std::variant<EmptyValue, NullValue, bool, std::uint8_t, std::int16_t, std::int32_t, float, double, Currency,
               Date, std::string, ObjectRef, ErrorValue, ArrayPointer>
      value_;
};

bool operator==(const VariantArray& a, const VariantArray& b);

}  // namespace automation
