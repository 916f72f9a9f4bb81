#pragma once
// Where the Windows shell's special folders live here. Each folder is known by its Windows folder
// number (CSIDL) and maps to an XDG place; every root can be moved by an environment variable, so
// tests and unusual installations can put them anywhere. The mapping is one table in the source.

#include <string>

namespace platform {

enum class KnownFolderStatus {
  kFound,         // sPath holds the folder, which exists
  kDoesNotExist,  // no home folder to put it under
  kInvalidId,     // not a folder number known here
  kCreateFailed,  // the folder was missing and could not be created; sError says why
};

struct KnownFolder {
  KnownFolderStatus status = KnownFolderStatus::kInvalidId;
  std::string sPath;  // without a trailing '/'
  std::string sError;
};

class KnownFolders {
 public:
  // Windows folder numbers the system asks for.
  static constexpr int kPersonal = 0x05;
  static constexpr int kUserAppData = 0x1A;
  static constexpr int kLocalAppData = 0x1C;
  static constexpr int kCommonAppData = 0x23;
  static constexpr int kProgramFiles = 0x26;

  // Resolves the folder and creates it when it is missing, as the shell does when asked to.
  static KnownFolder Resolve(int iFolderNumber);
  // The environment variable that moves the folder's root; "" for an unknown number.
  static std::string OverrideVariable(int iFolderNumber);
};

}  // namespace platform
