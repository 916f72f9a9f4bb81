#pragma once
// Building the text of a statement from its fragments: placeholders replaced by the text they
// stand for (column numbers, joins), never by a value a caller gave; values are bound to "?".

#include <string>

namespace KVNLookupDB {

// Every occurrence of sFrom replaced by sTo, left to right; the replacement is not searched again.
std::string ReplaceAll(std::string sText, const std::string& sFrom, const std::string& sTo);

}  // namespace KVNLookupDB
