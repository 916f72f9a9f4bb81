#include "framework/mod_regional.h"

#include "automation/regional_settings.h"

namespace framework {

std::string GetLocaleString(std::int32_t lLCType) {
  const automation::NumberSeparators user = automation::RegionalSettings::User();
  switch (lLCType) {
    case LOCALE_SDECIMAL:
      return user.sDecimal;
    case LOCALE_STHOUSAND:
      return user.sThousands;
    default:
      return "";
  }
}

std::string GetDecimalSeparator() { return GetLocaleString(LOCALE_SDECIMAL); }

}  // namespace framework
