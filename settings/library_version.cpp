#include "settings/library_version.h"

#include "automation/library_location.h"
#include "automation/product_versions.h"

namespace KVNSettings {

namespace {

const automation::ProductVersion& ThisLibrary() { return automation::ProductVersionOf("KVNSettings"); }

}  // namespace

std::string ShortVersionText(std::int32_t major, std::int32_t minor) {
  const std::string digits = std::to_string(minor);
  return "V" + std::to_string(major) + "." + (digits.size() < 2 ? "0" : "") + digits;
}

std::string FullVersionText(std::int32_t major, std::int32_t minor, std::int32_t revision) {
  return std::to_string(major) + "." + std::to_string(minor) + ".0." + std::to_string(revision);
}

std::string LibraryShortVersion() { return ShortVersionText(ThisLibrary().lMajor, ThisLibrary().lMinor); }

std::string LibraryFullVersion() {
  return FullVersionText(ThisLibrary().lMajor, ThisLibrary().lMinor, ThisLibrary().lRevision);
}

std::string LibraryFolder() {
  return automation::FolderOfLoadedFile(reinterpret_cast<const void*>(&LibraryFolder));
}

}  // namespace KVNSettings
