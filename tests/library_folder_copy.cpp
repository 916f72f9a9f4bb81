// Linked into the test programs whose tests put files beside the libraries (a library's own INI
// file): before anything else the program starts itself again from a linked copy of the build's
// program folder (tests/library_folder_run.h) and only waits for it. A program that was started
// from such a copy (by run_from_library_folder_copy, which spares it loading its libraries twice)
// runs on at once.

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "tests/library_folder_run.h"

namespace mervane_test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> OwnArguments() {
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = all.find('\0', start);
    arguments.push_back(all.substr(start, end - start));
    start = end == std::string::npos ? all.size() : end + 1;
  }
  return arguments;
}

// Every library that has a link in the folder must have been loaded through it.
void CheckLoadedFrom(const fs::path& folder) {
  struct Check {
    const fs::path& folder;
    std::string sWrong;
  } check{folder, {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* context) {
        auto& check = *static_cast<Check*>(context);
        if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0') return 0;
        const fs::path loaded(info->dlpi_name);
        std::error_code ignored;
        if (fs::exists(check.folder / loaded.filename(), ignored) && loaded.parent_path() != check.folder)
          check.sWrong = loaded.string();
        return 0;
      },
      &check);
  if (!check.sWrong.empty())
    FailToRunFromCopy(check.sWrong + " was loaded instead of its link in " + folder.string());
}

__attribute__((constructor)) void StartBesideLinkedLibraries() {
  if (const char* folder = getenv(kLibraryFolderVariable)) {
    CheckLoadedFrom(folder);
    return;
  }
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) FailToRunFromCopy("cannot find the program's own file: " + error.message());
  RunFromLinkedCopy(program, OwnArguments());
}

}  // namespace
}  // namespace mervane_test
