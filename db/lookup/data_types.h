#pragma once
// The data types of the look-up database's data items: the DataTypeCode of a data name gives the
// value type, the prefix of its data key and how its stored text becomes a value. A negative code
// marks an array whose elements have the type of the positive code. Stored texts are written
// with "." as the decimal separator whatever the user's regional settings are.

#include <cstdint>
#include <optional>
#include <string>

#include "automation/variant.h"

namespace KVNLookupDB {

enum DataTypeCode : std::int32_t {
  kDataDouble = 1,
  kDataLong = 2,
  kDataString = 3,
  kDataBoolean = 4,
  kDataDate = 5,
};

// "d", "l", "s", "b" or "dt"; nothing for any other code.
std::optional<std::string> FindDataTypePrefix(std::int32_t lDataTypeCode);
// The same; any other code raises error 5 naming it.
std::string GetDataTypePrefix(std::int32_t lDataTypeCode);

// A Double; an empty or non-numeric text raises "Type mismatch".
double TextToDouble(const std::string& sText);
// A whole number (halves to even) when the text is numeric, else 0.
std::int32_t TextToLong(const std::string& sText);
// A numeric text is True when not 0; "TRUE" and "FALSE" in any letter case; anything else False.
bool TextToBoolean(const std::string& sText);
// A date; a text that is no date raises "Type mismatch".
automation::Date TextToDate(const std::string& sText);

// The stored text as a value of the type (1 to 5); nothing for any other code.
std::optional<automation::Variant> TextToValue(std::int32_t lDataTypeCode, const std::string& sText);
// What a position of an array of the type holds before a row fills it: 0, "", False or the zero
// date; Empty for a code outside 1 to 5.
automation::Variant EmptyElement(std::int32_t lDataTypeCode);

}  // namespace KVNLookupDB
