#include "framework/cls_file_handling.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string_view>
#include <system_error>

#include "automation/conversions.h"
#include "automation/prompter.h"
#include "automation/runtime_error.h"
#include "automation/text.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

constexpr std::int16_t kYes = -1;
constexpr std::int16_t kNo = 0;
constexpr std::int32_t kPathFileAccessError = 75;
constexpr std::int16_t kDriveFixed = 3;
constexpr std::int16_t kDriveNoRootDir = 1;
constexpr std::size_t kTempPrefixLength = 3;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// A path of this platform: every "\" is a folder separator.
std::string PlatformPath(std::string sPath) {
  for (char& c : sPath) {
    if (c == '\\') c = '/';
  }
  return sPath;
}

std::string TrimmedRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

std::string StripQuotes(const std::string& sText) {
  std::string sTrimmed(automation::Trim(sText));
  if (sTrimmed.size() >= 2 && sTrimmed.front() == '"' && sTrimmed.back() == '"') {
    sTrimmed = sTrimmed.substr(1, sTrimmed.size() - 2);
  }
  return sTrimmed;
}

std::string ErrorText(std::int32_t lNumber, const std::string& sDescription) {
  return "Error: " + std::to_string(lNumber) + "\r\nDescription: " + sDescription;
}

bool SupportFileHasVersion(const std::string& strFileName) {
  std::ifstream file(PlatformPath(strFileName));
  std::string sLine;
  while (file && std::getline(file, sLine)) {
    if (sLine.size() >= 8 && automation::EqualsNoCase(std::string_view(sLine).substr(0, 8), "Version="))
      return true;
  }
  return false;
}

// The folder a free-space question is about: "C:" (any letter case) names the root file system,
// anything else must be an existing path.
std::string FileSystemOf(const std::string& strDrive) {
  if (strDrive.size() == 2 && strDrive[1] == ':' &&
      std::toupper(static_cast<unsigned char>(strDrive[0])) == 'C') {
    return "/";
  }
  return PlatformPath(strDrive);
}

}  // namespace

std::string clsFileHandling::StripTerminator(const std::string& sString) {
  return sString.substr(0, sString.find('\0'));
}

std::string clsFileHandling::AddDirSep(std::string& sPathName) {
  const std::string_view trimmed = automation::Trim(sPathName);
  if (trimmed.empty() || !IsSeparator(trimmed.back())) sPathName = TrimmedRight(sPathName) + "/";
  return sPathName;
}

void clsFileHandling::RemoveDirSep(std::string& sPathName) {
  sPathName = std::string(automation::Trim(sPathName));
  if (!sPathName.empty() && IsSeparator(sPathName.back())) sPathName.pop_back();
}

std::string clsFileHandling::GetFileExtension(const std::string& strFileName) {
  for (std::size_t i = strFileName.size(); i > 0; --i) {
    const char c = strFileName[i - 1];
    if (c == '.') return strFileName.substr(i);
    if (IsSeparator(c)) return "";
  }
  return "";
}

std::string clsFileHandling::GetFileName(const std::string& strPath) {
  std::string sName = strPath;
  for (;;) {
    const std::size_t separator = sName.find_first_of("\\/");
    if (separator != std::string::npos) {
      sName.erase(0, separator + 1);
    } else if (const std::size_t colon = sName.find(':'); colon != std::string::npos) {
      sName.erase(0, colon + 1);
    } else {
      return sName;
    }
  }
}

std::int16_t clsFileHandling::FileExists(const std::string& strPathName) {
  std::string sPath = StripQuotes(strPathName);
  if (!sPath.empty() && sPath.back() == '\\') sPath.pop_back();
  sPath = PlatformPath(sPath);
  std::error_code error;
  if (sPath.empty() || fs::is_directory(sPath, error)) return kNo;
  const int descriptor = ::open(sPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return kNo;
  ::close(descriptor);
  return kYes;
}

std::int16_t clsFileHandling::DirExists(const std::string& strDirName) {
  std::string sPath = strDirName;
  AddDirSep(sPath);
  DIR* folder = ::opendir(PlatformPath(sPath).c_str());
  if (folder == nullptr) return kNo;
  // Every folder lists at least its own entry.
  const bool bEntry = ::readdir(folder) != nullptr;
  ::closedir(folder);
  return bEntry ? kYes : kNo;
}

std::int16_t clsFileHandling::GetDriveType(std::int16_t intDriveNum) {
  return intDriveNum == 2 ? kDriveFixed : kDriveNoRootDir;
}

std::string clsFileHandling::GetLongPathName(const std::string& strShortPath) {
  std::error_code error;
  if (strShortPath.empty() || !fs::exists(PlatformPath(strShortPath), error)) {
    throw automation::RuntimeError(automation::error::kFileNotFound, "clsFileHandling.GetLongPathName");
  }
  return strShortPath;
}

std::string clsFileHandling::GetShortPathName(const std::string& strLongPath) {
  std::error_code error;
  if (strLongPath.empty() || !fs::exists(PlatformPath(strLongPath), error)) {
    throw automation::RuntimeError(automation::error::kFileNotFound, "clsFileHandling.GetShortPathName");
  }
  return strLongPath;
}

bool clsFileHandling::GetTempFilename(std::string strDestPath, const std::string& lpPrefixString,
                                      std::int16_t wUnique, std::string& lpTempFilename) {
  if (strDestPath.empty()) {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error) return false;
    strDestPath = temporary.string();
  }
  std::string sFolder = StripTerminator(strDestPath);
  AddDirSep(sFolder);
  const std::string sStem = PlatformPath(sFolder) + lpPrefixString.substr(0, kTempPrefixLength);
  const auto name = [&](unsigned number) {
    std::array<char, 8> hex{};
    std::snprintf(hex.data(), hex.size(), "%X", number);
    return sStem + hex.data() + ".TMP";
  };
  lpTempFilename.clear();
  const auto unique = static_cast<std::uint16_t>(wUnique);
  if (unique != 0) {
    lpTempFilename = name(unique);
    return true;
  }
  // A number not in use, from a random start, claimed by making the file.
  std::random_device random;
  const unsigned start = random() % 0xFFFFu;
  for (unsigned step = 0; step < 0xFFFFu; ++step) {
    const unsigned number = (start + step) % 0xFFFFu + 1;
    const std::string sName = name(number);
    const int descriptor = ::open(sName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor >= 0) {
      ::close(descriptor);
      lpTempFilename = sName;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

std::int32_t clsFileHandling::GetDiskSpaceFree(std::string strDrive) {
  if (strDrive.find(':') == std::string::npos || strDrive.size() > 2) {
    // A path names the file system it is on; a drive letter stands for itself.
    std::error_code error;
    if (strDrive.empty() || !fs::exists(PlatformPath(strDrive), error))
      strDrive = strDrive.substr(0, 1) + ":";
  }
  struct statvfs info {};
  std::int32_t lFree = -1;
  std::string sReason = "Path not found";
  if (::statvfs(FileSystemOf(strDrive).c_str(), &info) == 0) {
    const unsigned long long kib = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize / 1024u;
    lFree = static_cast<std::int32_t>(
        std::min<unsigned long long>(kib, std::numeric_limits<std::int32_t>::max()));
  } else {
    sReason = std::strerror(errno);
  }
  if (lFree == -1) {
    ShowMessage(sReason + "\r\n\r\n" + LoadMessageText(600) + strDrive, automation::msgbox::kExclamation,
                "Routine: GetDiskFreeSpace");
  }
  return lFree;
}

std::int16_t clsFileHandling::DetectFile(const std::string& strFileName) {
  while (FileExists(strFileName) == kNo) {
    const int answer = ShowMessage(LoadMessageText(403) + "\r\n\r\n" + strFileName,
                                   automation::msgbox::kAbortRetryIgnore | automation::msgbox::kExclamation |
                                       automation::msgbox::kDefaultButton2,
                                   "Routine: DetectFile");
    if (answer == static_cast<int>(automation::PromptAnswer::Abort)) return 3;
    if (answer == static_cast<int>(automation::PromptAnswer::Ignore)) return 5;
  }
  return kYes;
}

bool clsFileHandling::MakePath(const std::string& strDir, const automation::Variant& fAllowIgnore) {
  const bool bAllowIgnore = automation::CBool(fAllowIgnore);
  for (;;) {
    if (MakePathAux(strDir).empty()) return true;
    if (bNoUserInput_) return false;
    const int buttons =
        bAllowIgnore ? automation::msgbox::kAbortRetryIgnore : automation::msgbox::kRetryCancel;
    const int answer =
        ShowMessage(LoadMessageText(407) + "\r\n" + strDir,
                    buttons | automation::msgbox::kExclamation | automation::msgbox::kDefaultButton2,
                    "Routine: MakePath");
    if (answer == static_cast<int>(automation::PromptAnswer::Abort) ||
        answer == static_cast<int>(automation::PromptAnswer::Cancel) ||
        answer == static_cast<int>(automation::PromptAnswer::Ignore)) {
      return false;
    }
  }
}

std::string clsFileHandling::MakePathAux(std::string sDirName) {
  sDirName = PlatformPath(sDirName);
  if (sDirName.empty() || sDirName.back() != '/') sDirName += '/';
  // The part before the first separator (a drive on other systems) is never tested.
  std::size_t separator = sDirName.find('/');
  while ((separator = sDirName.find('/', separator + 1)) != std::string::npos) {
    const std::string sFolder = sDirName.substr(0, separator);
    std::error_code error;
    if (fs::is_directory(sFolder, error)) continue;
    if (fs::exists(sFolder, error)) return ErrorText(automation::error::kPathNotFound, "Path not found");
    if (!fs::create_directory(sFolder, error) && !fs::is_directory(sFolder)) {
      return ErrorText(kPathFileAccessError, "Path/File access error (" + error.message() + ")");
    }
  }
  return "";
}

std::string clsFileHandling::GetFileVersion(const std::string& strFileName,
                                            const automation::Variant& fIsRemoteServerSupportFile) {
  std::string sVersion;
  (void)automation::Attempt([&] {
    // Files of this platform carry no version block; a support file names its version in a line.
    if (automation::CBool(fIsRemoteServerSupportFile) && SupportFileHasVersion(strFileName))
      sVersion = "32767.0.0.0";
  });
  return sVersion;
}

std::string clsFileHandling::LoadMessageText(std::int32_t /*lNumber*/) { return ""; }

int clsFileHandling::ShowMessage(const std::string& sText, int lStyle, const std::string& sTitle) {
  return static_cast<int>(automation::MsgBox(sText, lStyle, sTitle));
}

}  // namespace framework
