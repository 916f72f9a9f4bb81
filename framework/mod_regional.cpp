#include "framework/mod_regional.h"

#include "platform/regional_settings.h"

namespace framework {

std::string GetLocaleString(std::int32_t lLCType) {
  const platform::NumberSeparators user = platform::RegionalSettings::User();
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
