#include "framework/version_install.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "automation/text.h"
#include "framework/cls_file_handling.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

// The result bit of an operating-system error while the destination is written.
std::uint32_t WriteFailure(const std::error_code& error, std::uint32_t uOtherwise) {
  if (error == std::errc::no_space_on_device) return install::kOutOfSpace;
  if (error == std::errc::permission_denied || error == std::errc::read_only_file_system)
    return install::kAccessViolation;
  if (error == std::errc::text_file_busy || error == std::errc::device_or_resource_busy)
    return install::kFileInUse;
  return uOtherwise;
}

// Four numbers of at most 16 bits each, packed most significant first.
bool ParseVersion(std::string_view sText, std::uint64_t& uVersion) {
  uVersion = 0;
  for (int part = 0; part < 4; ++part) {
    std::uint16_t number = 0;
    const auto [end, error] = std::from_chars(sText.data(), sText.data() + sText.size(), number);
    if (error != std::errc()) return false;
    uVersion = (uVersion << 16U) | number;
    sText.remove_prefix(static_cast<std::size_t>(end - sText.data()));
    if (part < 3) {
      if (sText.empty() || sText.front() != '.') return false;
      sText.remove_prefix(1);
    }
  }
  return automation::Trim(sText).empty();
}

}  // namespace

bool ReadInstallVersion(const std::string& sPath, std::uint64_t& uVersion) {
  std::ifstream file(sPath);
  for (std::string sLine; file && std::getline(file, sLine);) {
    if (sLine.size() > 8 && automation::EqualsNoCase(std::string_view(sLine).substr(0, 8), "Version=")) {
      return ParseVersion(automation::Trim(std::string_view(sLine).substr(8)), uVersion);
    }
  }
  return false;
}

std::uint32_t VerInstallFile(const InstallCall& call, std::string& sTempFile) {
  const std::string sSource = call.sSourceDir + call.sSourceName;
  const std::string sDest = call.sDestDir + call.sDestName;
  std::error_code error;
  if (!fs::is_regular_file(sSource, error) || !std::ifstream(sSource)) return install::kCannotReadSource;
  const bool bDestExists = fs::exists(sDest, error);
  if (bDestExists && !fs::is_regular_file(sDest, error)) return install::kCannotReadDestination;
  std::uint64_t uSourceVersion = 0;
  std::uint64_t uDestVersion = 0;
  if ((call.uFlags & install::kForceInstall) == 0 && bDestExists &&
      ReadInstallVersion(sSource, uSourceVersion) && ReadInstallVersion(sDest, uDestVersion) &&
      uSourceVersion < uDestVersion) {
    return install::kSourceOld;
  }
  if (bDestExists && ::access(sDest.c_str(), W_OK) != 0 && errno == EACCES) return install::kWriteProtected;
  std::string sTemp;
  if (!clsFileHandling::GetTempFilename(call.sDestDir, "VER", 0, sTemp)) return install::kCannotCreate;
  fs::copy_file(sSource, sTemp, fs::copy_options::overwrite_existing, error);
  if (error) {
    sTempFile = sTemp;
    return install::kTempFile | WriteFailure(error, install::kCannotCreate);
  }
  fs::rename(sTemp, sDest, error);
  if (error) {
    sTempFile = sTemp;
    return install::kTempFile | WriteFailure(error, install::kCannotRename);
  }
  return 0;
}

InstallRoutine& CurrentInstallRoutine() {
  static InstallRoutine routine = &VerInstallFile;
  return routine;
}

}  // namespace framework
