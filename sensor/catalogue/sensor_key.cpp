#include "sensor/catalogue/sensor_key.h"

#include <vector>

#include "automation/conversions.h"

namespace KVNSensorDB {
namespace {

std::vector<std::string> Parts(const std::string& sText) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = sText.find(';', start);
    parts.push_back(sText.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// A numeric part that does not fit a Long (or is no whole number) raises, as the conversion would.
std::int32_t Number(const std::string& sPart) { return automation::CLng(automation::Variant(sPart)); }

}  // namespace

std::string SplitKey(const automation::Variant& vntKey, std::int32_t& lCode, std::int32_t& lRevision) {
  lCode = -1;
  lRevision = 0;
  if (vntKey.Type() == automation::VbVarType::Long) {
    lCode = automation::CLng(vntKey);
  } else if (vntKey.Type() == automation::VbVarType::String) {
    const std::string sText = automation::CStr(vntKey);
    const auto parts = Parts(sText);
    if (parts.size() == 1 && automation::IsNumeric(automation::Variant(sText))) {
      lCode = Number(sText);
    } else if (parts.size() == 2) {
      if (automation::IsNumeric(automation::Variant(parts[0]))) lCode = Number(parts[0]);
      if (automation::IsNumeric(automation::Variant(parts[1]))) lRevision = Number(parts[1]);
    }
  }
  if (lCode == -1) return "KVNSensorDB can't recognize sensor code in '" + automation::CStr(vntKey) + "'.";
  return "";
}

}  // namespace KVNSensorDB
