#include "automation/library_location.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace automation {

std::string FolderOfLoadedFile(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  std::error_code ignored;
  return std::filesystem::absolute(info.dli_fname, ignored).parent_path().string();
}

}  // namespace automation
