#pragma once
// How the writing side puts values into SQL text: a text between single quotes with every quote
// inside doubled, so no name, value or description can end the literal early; numbers in the
// invariant form; dates as ISO 8601 text the database reads back as the same date and time.

#include <string>

#include "automation/variant.h"

namespace KVNCompDB {

// The text with every single quote doubled (without the surrounding quotes).
std::string SqlEscaped(const std::string& sText);
// The value as its kind's prefix writes it: "d" at most 15 significant digits ("0.5", "1E-05",
// "1.5E+20"), "l" decimal digits, "s" the escaped text, "b" True or False, "dt" yyyy-mm-dd hh:mm:ss.
std::string SqlValueText(const std::string& sPrefix, const automation::Variant& vntValue);

}  // namespace KVNCompDB
