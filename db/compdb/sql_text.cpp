#include "db/compdb/sql_text.h"

#include <cstdio>

#include "automation/conversions.h"
#include "automation/date.h"
#include "automation/number_text.h"

namespace KVNCompDB {

std::string SqlEscaped(const std::string& sText) {
  std::string sEscaped;
  sEscaped.reserve(sText.size());
  for (const char c : sText) {
    sEscaped += c;
    if (c == '\'') sEscaped += '\'';
  }
  return sEscaped;
}

std::string SqlValueText(const std::string& sPrefix, const automation::Variant& vntValue) {
  if (sPrefix == "d") {
    return automation::FormatGeneralNumber(automation::CDbl(vntValue), 15, automation::InvariantSeparators());
  }
  if (sPrefix == "l") return std::to_string(automation::CLng(vntValue));
  if (sPrefix == "b") return automation::CBool(vntValue) ? "True" : "False";
  if (sPrefix == "dt") {
    const automation::DateParts parts = automation::CDate(vntValue).Parts();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.year, parts.month, parts.day,
                  parts.hour, parts.minute, parts.second);
    return text;
  }
  return SqlEscaped(automation::CStr(vntValue));
}

}  // namespace KVNCompDB
