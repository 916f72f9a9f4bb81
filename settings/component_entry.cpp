#include "settings/component_entry.h"

#include <array>
#include <clocale>
#include <ctime>

#include "automation/regional_settings.h"

namespace KVNSettings {

std::string ComponentKey(const std::string& sName, const std::string& sExtension) {
  std::string key = sName;
  if (!sExtension.empty()) key += (sExtension.front() == '.' ? "" : ".") + sExtension;
  if (!key.empty() && key.back() == '=') key.pop_back();
  return key;
}

std::string ComponentValue(const std::string& sFullVersion, const std::string& sFullPath) {
  return sFullVersion + "?" + sFullPath;
}

std::string RegisterTimestamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  const std::string localeName = automation::RegionalSettings::UserLocaleName("LC_TIME");
  locale_t locale = newlocale(LC_TIME_MASK, localeName.c_str(), locale_t{});
  if (locale == locale_t{}) locale = newlocale(LC_TIME_MASK, "C", locale_t{});
  std::array<char, 128> text{};
  const std::size_t length = strftime_l(text.data(), text.size(), "%d-%b-%Y %H:%M:%S", &local, locale);
  freelocale(locale);
  return std::string(text.data(), length);
}

}  // namespace KVNSettings
