#pragma once
// One parameter of a command (ADO's Parameter): its name, data type, direction, size and value.
// A text command binds its input parameters to its "?" placeholders by position; a stored
// procedure reads and sets them by position.

#include <cstdint>
#include <string>
#include <string_view>

#include "automation/variant.h"
#include "platform/ado/constants.h"
#include "platform/ado/session.h"

namespace ado {

class Parameter {
 public:
  Parameter() = default;
  Parameter(std::string sName, std::int32_t lType, std::int32_t lDirection, std::int32_t lSize,
            automation::Variant value)
      : sName_(std::move(sName)),
        lType_(lType),
        lDirection_(lDirection),
        lSize_(lSize),
        value_(std::move(value)) {}

  const std::string& Name() const { return sName_; }
  void Name(std::string sName) { sName_ = std::move(sName); }
  std::int32_t Type() const { return lType_; }
  void Type(std::int32_t lType) { lType_ = lType; }
  std::int32_t Direction() const { return lDirection_; }
  void Direction(std::int32_t lDirection) { lDirection_ = lDirection; }
  std::int32_t Size() const { return lSize_; }
  void Size(std::int32_t lSize) { lSize_ = lSize; }
  const automation::Variant& Value() const { return value_; }
  void Value(automation::Variant value) { value_ = std::move(value); }

  // Whether the value goes to the database (input, input/output or of unknown direction).
  bool IsSent() const;
  // The value as a back-end binds it, converted by the parameter's data type: whole numbers and
  // Booleans (1 or 0) as numbers, floating-point and currency values as Doubles, dates as ISO 8601
  // text, everything else as text; Empty and Null as NULL.
  BoundValue Bound() const;

 private:
  std::string sName_;
  std::int32_t lType_ = adEmpty;
  std::int32_t lDirection_ = adParamInput;
  std::int32_t lSize_ = 0;
  automation::Variant value_;
};

// The Size of a text parameter: the length of the text in characters.
std::int32_t TextSize(std::string_view text);

}  // namespace ado
