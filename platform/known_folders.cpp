#include "platform/known_folders.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/system_error.h"

namespace platform {

namespace {

struct Place {
  int iFolderNumber;
  const char* sOverride;     // our own variable, wins over everything
  const char* sXdgVariable;  // the XDG variable naming the base, or nullptr
  const char* sHomeDefault;  // the base under $HOME when the XDG variable is not set
  const char* sSubfolder;    // appended to the base, or ""
};

// Windows special folder -> place here. Common application data has no shared place a user may
// write without installation rights, so it defaults to a per-user folder beside local data.
constexpr std::array kPlaces{
    Place{KnownFolders::kPersonal, "MERVANE_PERSONAL_DIR", "XDG_DOCUMENTS_DIR", "Documents", ""},
    Place{KnownFolders::kUserAppData, "MERVANE_USER_APPDATA_DIR", "XDG_CONFIG_HOME", ".config", ""},
    Place{KnownFolders::kLocalAppData, "MERVANE_LOCAL_APPDATA_DIR", "XDG_DATA_HOME", ".local/share", ""},
    Place{KnownFolders::kCommonAppData, "MERVANE_COMMON_APPDATA_DIR", "XDG_DATA_HOME", ".local/share",
          "mervane-common"},
    Place{KnownFolders::kProgramFiles, "MERVANE_PROGRAM_FILES_DIR", nullptr, ".local/lib", ""},
};

const Place* FindPlace(int iFolderNumber) {
  for (const Place& place : kPlaces) {
    if (place.iFolderNumber == iFolderNumber) return &place;
  }
  return nullptr;
}

// An absolute path from the environment, without trailing '/'; relative paths are ignored, as the
// XDG rules ask.
std::string AbsoluteFromEnvironment(const char* name) {
  if (name == nullptr) return "";
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return "";
  std::string path(value);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string JoinedPath(std::string base, std::string_view tail) {
  if (tail.empty()) return base;
  if (base.back() != '/') base += '/';
  return base + std::string(tail);
}

std::string PlacePath(const Place& place) {
  if (std::string path = AbsoluteFromEnvironment(place.sOverride); !path.empty()) return path;
  std::string base = AbsoluteFromEnvironment(place.sXdgVariable);
  if (base.empty()) {
    const std::string home = AbsoluteFromEnvironment("HOME");
    if (home.empty()) return "";
    base = JoinedPath(home, place.sHomeDefault);
  }
  return JoinedPath(base, place.sSubfolder);
}

}  // namespace

KnownFolder KnownFolders::Resolve(int iFolderNumber) {
  const Place* place = FindPlace(iFolderNumber);
  if (place == nullptr) return {KnownFolderStatus::kInvalidId, "", ""};
  std::string path = PlacePath(*place);
  if (path.empty()) return {KnownFolderStatus::kDoesNotExist, "", ""};
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error || !std::filesystem::is_directory(path, error)) {
    const std::string reason = error ? SystemErrorText(error.value()) : "it is not a folder";
    return {KnownFolderStatus::kCreateFailed, "", "Cannot create the folder " + path + ": " + reason};
  }
  return {KnownFolderStatus::kFound, std::move(path), ""};
}

std::string KnownFolders::OverrideVariable(int iFolderNumber) {
  const Place* place = FindPlace(iFolderNumber);
  return place == nullptr ? "" : place->sOverride;
}

}  // namespace platform
