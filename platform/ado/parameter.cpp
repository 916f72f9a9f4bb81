#include "platform/ado/parameter.h"

#include <cstdio>

#include "automation/conversions.h"
#include "automation/date.h"

namespace ado {

namespace {

std::string IsoDateText(automation::Date date) {
  const automation::DateParts parts = date.Parts();
  char text[32];
  if (parts.hour == 0 && parts.minute == 0 && parts.second == 0) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.year, parts.month, parts.day);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.year, parts.month, parts.day,
                  parts.hour, parts.minute, parts.second);
  }
  return text;
}

// The data type a value has of its own, for a parameter whose type does not say.
std::int32_t TypeOfValue(const automation::Variant& value) {
  switch (automation::VarType(value)) {
    case automation::VbVarType::Integer:
    case automation::VbVarType::Long:
    case automation::VbVarType::Byte:
      return adInteger;
    case automation::VbVarType::Boolean:
      return adBoolean;
    case automation::VbVarType::Single:
    case automation::VbVarType::Double:
    case automation::VbVarType::Currency:
      return adDouble;
    case automation::VbVarType::Date:
      return adDate;
    default:
      return adVarChar;
  }
}

}  // namespace

bool Parameter::IsSent() const {
  return lDirection_ == adParamInput || lDirection_ == adParamInputOutput || lDirection_ == adParamUnknown;
}

BoundValue Parameter::Bound() const {
  if (value_.IsEmpty() || value_.IsNull()) return std::monostate{};
  const auto invariant = automation::InvariantSeparators();
  switch (lType_ == adEmpty ? TypeOfValue(value_) : lType_) {
    case adSmallInt:
    case adInteger:
      return automation::CLng(value_, invariant);
    case adBoolean:
      return automation::CBool(value_, invariant) ? 1 : 0;
    case adSingle:
    case adDouble:
    case adCurrency:
      return automation::CDbl(value_, invariant);
    case adDate:
    case adDBTimeStamp:
      return IsoDateText(automation::CDate(value_, invariant));
    default:
      return automation::CStr(value_, invariant);
  }
}

std::int32_t TextSize(std::string_view text) {
  std::int32_t characters = 0;
  for (const char c : text) {
    // Every byte but a UTF-8 continuation byte starts a character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  }
  return characters;
}

}  // namespace ado
