#include "settings/library_version.h"

#include <dlfcn.h>

#include <filesystem>

namespace KVNSettings {

namespace {

constexpr std::int32_t kMajor = 1;
constexpr std::int32_t kMinor = 0;
constexpr std::int32_t kRevision = 0;

}  // namespace

std::string ShortVersionText(std::int32_t major, std::int32_t minor) {
  const std::string digits = std::to_string(minor);
  return "V" + std::to_string(major) + "." + (digits.size() < 2 ? "0" : "") + digits;
}

std::string FullVersionText(std::int32_t major, std::int32_t minor, std::int32_t revision) {
  return std::to_string(major) + "." + std::to_string(minor) + ".0." + std::to_string(revision);
}

std::string LibraryShortVersion() { return ShortVersionText(kMajor, kMinor); }

std::string LibraryFullVersion() { return FullVersionText(kMajor, kMinor, kRevision); }

std::string LibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr)
    return "";
  return std::filesystem::absolute(info.dli_fname).parent_path().string();
}

}  // namespace KVNSettings
