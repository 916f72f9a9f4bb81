#pragma once
// Building the text of a statement from its fragments: placeholders replaced by the text they
// stand for (column numbers, joins), never by a value a caller gave; values are bound to "?".

#include <string>
#include <vector>

namespace KVNLookupDB {

// Every occurrence of sFrom replaced by sTo, left to right; the replacement is not searched again.
std::string ReplaceAll(std::string sText, const std::string& sFrom, const std::string& sTo);
// The parts with the separator between them.
std::string Joined(const std::vector<std::string>& asParts, const std::string& sSeparator);

}  // namespace KVNLookupDB
