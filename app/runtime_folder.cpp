#include "app/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Mervane {

namespace {

constexpr const char* kVariable = "XDG_RUNTIME_DIR";
constexpr mode_t kPrivate = S_IRWXU;

// A folder is taken only when it is a real folder of this user that no one else can enter, as a
// runtime folder must be: a folder someone else made under that name is never used.
bool IsPrivateFolderOfThisUser(const std::string& sFolder) {
  struct stat status {};
  return lstat(sFolder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid() &&
         (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::string OwnRuntimeFolder() {
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) return {};
  const std::string sFolder = (temporary / ("mervane-runtime-" + std::to_string(getuid()))).string();
  // An existing folder of ours keeps its mode; a new one is made private from the start.
  if (mkdir(sFolder.c_str(), kPrivate) != 0 && errno != EEXIST) return {};
  return IsPrivateFolderOfThisUser(sFolder) ? sFolder : std::string();
}

}  // namespace

std::string EnsureRuntimeFolder() {
  const char* given = std::getenv(kVariable);
  if (given != nullptr && *given != '\0') return given;
  std::string sFolder = OwnRuntimeFolder();
  if (!sFolder.empty()) setenv(kVariable, sFolder.c_str(), 1);
  return sFolder;
}

}  // namespace Mervane
