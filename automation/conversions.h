#pragma once
// VB's conversion functions over a Variant, written once for every library. Numeric text is read
// and written with the user's regional separators unless separators are given. Failures raise
// VB's run-time errors: 13 (Type mismatch) for a value that is no number, 6 (Overflow) for one
// outside the target's range, 94 (Invalid use of Null) for Null, 91 and 438 for objects.

#include <cstdint>
#include <string>

#include "automation/number_text.h"
#include "automation/variant.h"

namespace automation {

// Rounds to the nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4), as
// CInt and CLng round.
double RoundHalfEven(double value);

std::string CStr(const Variant& value,
                 const NumberSeparators& separators = automation::RegionalSettings::User());
bool CBool(const Variant& value, const NumberSeparators& separators = automation::RegionalSettings::User());
std::uint8_t CByte(const Variant& value,
                   const NumberSeparators& separators = automation::RegionalSettings::User());
std::int16_t CInt(const Variant& value,
                  const NumberSeparators& separators = automation::RegionalSettings::User());
std::int32_t CLng(const Variant& value,
                  const NumberSeparators& separators = automation::RegionalSettings::User());
float CSng(const Variant& value, const NumberSeparators& separators = automation::RegionalSettings::User());
double CDbl(const Variant& value, const NumberSeparators& separators = automation::RegionalSettings::User());
Currency CCur(const Variant& value,
              const NumberSeparators& separators = automation::RegionalSettings::User());
// Date text as ParseDate reads it, else the value as a day number.
Date CDate(const Variant& value, const NumberSeparators& separators = automation::RegionalSettings::User());

// True for Empty, Booleans, numbers and numeric text; False for dates, Null, objects, errors
// and arrays.
bool IsNumeric(const Variant& value,
               const NumberSeparators& separators = automation::RegionalSettings::User());

// "Empty", "Null", "Integer", "Long", "Single", "Double", "Currency", "Date", "String",
// "Boolean", "Byte", "Error", the object's class name or "Nothing", an array's element type
// name followed by "()".
std::string TypeName(const Variant& value);
VbVarType VarType(const Variant& value);

}  // namespace automation
