#include "settings/folder_chain.h"

#include <cerrno>
#include <filesystem>

#include "platform/system_error.h"
#include "settings/error_text.h"

namespace KVNSettings {

namespace {

constexpr std::int32_t kPermissionDenied = 70;
constexpr std::int32_t kPathFileAccessError = 75;

std::string FileSystemErrorText(const std::string& sFolder, const std::error_code& error) {
  const bool denied = error.value() == EACCES || error.value() == EPERM;
  return RunTimeErrorText(denied ? kPermissionDenied : kPathFileAccessError,
                          (denied ? "Permission denied: " : "Path/File access error: ") + sFolder + " (" +
                              platform::SystemErrorText(error.value()) + ")");
}

std::string EnsureFolder(const std::string& sFolder) {
  std::error_code error;
  const auto status = std::filesystem::status(sFolder, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    if (std::filesystem::create_directory(sFolder, error) || !error) return "";
    return FileSystemErrorText(sFolder, error);
  }
  if (error) return FileSystemErrorText(sFolder, error);
  if (status.type() == std::filesystem::file_type::directory) return "";
  return FileSystemErrorText(sFolder, std::make_error_code(std::errc::not_a_directory));
}

}  // namespace

std::string CreateFolderChain(const std::string& sPath) {
  std::string chain = sPath;
  if (chain.empty() || chain.back() != '/') chain += '/';
  for (auto slash = chain.find('/', chain.find('/') + 1); slash != std::string::npos;
       slash = chain.find('/', slash + 1)) {
    std::string text = EnsureFolder(chain.substr(0, slash));
    if (!text.empty()) return text;
  }
  return "";
}

}  // namespace KVNSettings
