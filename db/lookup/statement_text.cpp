#include "db/lookup/statement_text.h"

namespace KVNLookupDB {

std::string ReplaceAll(std::string sText, const std::string& sFrom, const std::string& sTo) {
  for (auto at = sText.find(sFrom); at != std::string::npos; at = sText.find(sFrom, at + sTo.size())) {
    sText.replace(at, sFrom.size(), sTo);
  }
  return sText;
}

}  // namespace KVNLookupDB
