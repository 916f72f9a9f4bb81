#pragma once
// Where the log goes when the settings name its folder or file. A folder from the settings must
// exist and a file name must name a file in that folder itself; otherwise the log stays in its
// default place and a warning says why.

#include <cstdint>
#include <optional>
#include <string>

namespace KVNDebugDLL {

constexpr std::int32_t kLogFolderWarning = 530;
constexpr std::int32_t kLogFileNameWarning = 531;

struct LogPlaceChoice {
  std::string sValue;
  // Set when the configured value was refused.
  std::optional<std::string> sWarning;
};

LogPlaceChoice ChooseLogFolder(const std::string& sConfigured, const std::string& sDefault);
LogPlaceChoice ChooseLogFileName(const std::string& sConfigured, const std::string& sDefault);

}  // namespace KVNDebugDLL
