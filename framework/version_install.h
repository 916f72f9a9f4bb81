#pragma once
// The version-checked install of one file, with the result bits of the platform call the setup
// routines were written against: the source is copied to a temporary file in the destination
// folder and then renamed over the destination file, unless the destination holds a newer
// version (a "Version=" line of the file, four numbers joined by "."), unless forced. A failure
// after the copy leaves the temporary file and sets kTempFile with its name in sTempFile.

#include <cstdint>
#include <functional>
#include <string>

namespace framework {

namespace install {
constexpr std::uint32_t kForceInstall = 0x1;  // install flag

constexpr std::uint32_t kTempFile = 0x1;
constexpr std::uint32_t kSourceOld = 0x4;
constexpr std::uint32_t kDifferentLanguage = 0x8;
constexpr std::uint32_t kDifferentCodePage = 0x10;
constexpr std::uint32_t kDifferentType = 0x20;
constexpr std::uint32_t kWriteProtected = 0x40;
constexpr std::uint32_t kFileInUse = 0x80;
constexpr std::uint32_t kOutOfSpace = 0x100;
constexpr std::uint32_t kAccessViolation = 0x200;
constexpr std::uint32_t kSharingViolation = 0x400;
constexpr std::uint32_t kCannotCreate = 0x800;
constexpr std::uint32_t kCannotDelete = 0x1000;
constexpr std::uint32_t kCannotRename = 0x2000;
constexpr std::uint32_t kOutOfMemory = 0x8000;
constexpr std::uint32_t kCannotReadSource = 0x10000;
constexpr std::uint32_t kCannotReadDestination = 0x20000;
constexpr std::uint32_t kBufferTooSmall = 0x40000;
}  // namespace install

struct InstallCall {
  std::uint32_t uFlags = 0;
  std::string sSourceName;
  std::string sDestName;
  std::string sSourceDir;  // each folder with a trailing separator
  std::string sDestDir;
};

// Returns 0 or the result bits; sTempFile receives the name of a temporary file left behind.
std::uint32_t VerInstallFile(const InstallCall& call, std::string& sTempFile);

// The install routine the setup code calls; tests put another in its place for a scope.
using InstallRoutine = std::function<std::uint32_t(const InstallCall&, std::string&)>;
InstallRoutine& CurrentInstallRoutine();

// The version of a file as four numbers ("2.1.0.0" gives 2, 1, 0, 0); false when it has none.
bool ReadInstallVersion(const std::string& sPath, std::uint64_t& uVersion);

}  // namespace framework
