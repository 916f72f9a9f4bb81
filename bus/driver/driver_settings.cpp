#include "bus/driver/driver_settings.h"

#include <algorithm>

#include "platform/private_profile.h"

namespace talnet32 {

namespace {

// Large enough for every key name of a section and for any device path.
constexpr std::size_t kSettingBuffer = 32767;

}  // namespace

std::vector<std::pair<std::string, std::string>> DriverSettingsSection(std::string_view section) {
  const std::string keys =
      platform::PrivateProfile::GetString(section, std::nullopt, "", kSettingBuffer, kDriverSettingsFile);
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::size_t start = 0; start < keys.size();) {
    const std::size_t end = std::min(keys.find('\0', start), keys.size());
    std::string key = keys.substr(start, end - start);
    std::string value =
        platform::PrivateProfile::GetString(section, key, "", kSettingBuffer, kDriverSettingsFile);
    if (!value.empty()) entries.emplace_back(std::move(key), std::move(value));
    start = end + 1;
  }
  return entries;
}

}  // namespace talnet32
