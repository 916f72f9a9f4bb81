#include "diagnostics/log_place.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace KVNDebugDLL {

namespace {

bool IsExistingFolder(const std::string& path) {
  std::error_code ignored;
  return !path.empty() && std::filesystem::is_directory(path, ignored);
}

// No folder part and no way up: the name stays inside the log folder.
bool IsPlainFileName(std::string_view name) {
  return name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos && name != ".";
}

}  // namespace

LogPlaceChoice ChooseLogFolder(const std::string& sConfigured, const std::string& sDefault) {
  if (sConfigured == sDefault || IsExistingFolder(sConfigured)) return {sConfigured, std::nullopt};
  return {sDefault, "The log folder '" + sConfigured +
                        "' of the settings does not exist; the log is written to '" + sDefault + "'."};
}

LogPlaceChoice ChooseLogFileName(const std::string& sConfigured, const std::string& sDefault) {
  if (sConfigured == sDefault || IsPlainFileName(sConfigured)) return {sConfigured, std::nullopt};
  return {sDefault, "The log file name '" + sConfigured +
                        "' of the settings is not a plain file name; the log is written to '" + sDefault +
                        "'."};
}

}  // namespace KVNDebugDLL
