#include "db/lookup/statement_text.h"

namespace KVNLookupDB {

std::string ReplaceAll(std::string sText, const std::string& sFrom, const std::string& sTo) {
  for (auto at = sText.find(sFrom); at != std::string::npos; at = sText.find(sFrom, at + sTo.size())) {
    sText.replace(at, sFrom.size(), sTo);
  }
  return sText;
}

std::string Joined(const std::vector<std::string>& asParts, const std::string& sSeparator) {
  std::string sText;
  for (const auto& sPart : asParts) sText += (sText.empty() ? "" : sSeparator) + sPart;
  return sText;
}

}  // namespace KVNLookupDB
