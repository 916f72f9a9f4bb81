#include "db/lookup/comp_description.h"

namespace KVNLookupDB {

std::string GetCompDescription(std::int32_t lCompTypeCode, std::int32_t lCompCode, std::int32_t lCompRevCode,
                               const std::string& sCompName) {
  std::string text = "component (CompTypeCode=" + std::to_string(lCompTypeCode);
  if (!sCompName.empty()) {
    text += " and CompName=" + sCompName;
  } else if (lCompCode > 0) {
    text += ", CompCode=" + std::to_string(lCompCode) + " and CompRevCode=" + std::to_string(lCompRevCode);
  }
  return text + ")";
}

}  // namespace KVNLookupDB
