#include "bus/driver/line_error_log.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "automation/text.h"
#include "bus/driver/driver_settings.h"
#include "platform/known_folders.h"
#include "platform/private_profile.h"

namespace talnet32 {

namespace {

constexpr std::string_view kSection = "log settings";
constexpr std::string_view kKey = "enable";
// The switch is read into a buffer this size, as the settings file has always been read.
constexpr std::size_t kSwitchBuffer = 20;
constexpr const char* kLogFolder = "Kravenor/talnet32";
constexpr const char* kLogFile = "talnet32.txt";

}  // namespace

std::optional<std::string> LineErrorLog::PathFromSettings() {
  std::error_code error;
  if (!std::filesystem::is_regular_file(kDriverSettingsFile, error)) return std::nullopt;
  const std::string enable =
      platform::PrivateProfile::GetString(kSection, kKey, "", kSwitchBuffer, kDriverSettingsFile);
  if (!automation::EqualsNoCase(enable, "true")) return std::nullopt;
  const auto common = platform::KnownFolders::Resolve(platform::KnownFolders::kCommonAppData);
  if (common.status != platform::KnownFolderStatus::kFound) return std::nullopt;
  const std::filesystem::path folder = std::filesystem::path(common.sPath) / kLogFolder;
  std::filesystem::create_directories(folder, error);
  if (error) return std::nullopt;
  return (folder / kLogFile).string();
}

void LineErrorLog::Append(const std::string& path, std::string_view text) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[16];
  std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d] ", local.tm_hour, local.tm_min, local.tm_sec);
  std::ofstream log(path, std::ios::app | std::ios::binary);
  log << stamp << text << '\n';
}

}  // namespace talnet32
