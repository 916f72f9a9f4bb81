#pragma once
// clsFileHandling: path, file, folder, drive, temporary-file, free-space and version routines of
// the component database libraries. Both "/" and "\" separate folders; a separator this class
// adds is "/". Its prompts go through the prompt seam; it never changes the process's working
// directory. Yes/no answers are -1 and 0, as the callers expect.

#include <cstdint>
#include <string>

#include "automation/variant.h"

namespace framework {

class clsFileHandling {
 public:
  // sProductName: the product of the library that hands the object out, the title of its prompts.
  explicit clsFileHandling(std::string sProductName = {}) : sProductName_(std::move(sProductName)) {}

  bool bNoUserInput() const { return bNoUserInput_; }
  void bbNoUserInput(bool bNewValue) { bNoUserInput_ = bNewValue; }

  // The text up to its first NUL character.
  static std::string StripTerminator(const std::string& sString);
  // Appends a separator unless the trimmed text ends with one; returns the result.
  static std::string AddDirSep(std::string& sPathName);
  // Trims the text and removes one trailing separator.
  static void RemoveDirSep(std::string& sPathName);
  // The text after the last "." of the name; "" when the name has none.
  static std::string GetFileExtension(const std::string& strFileName);
  // -1 when the file exists; else asks (Abort, Retry, Ignore) until it does: 3 Abort, 5 Ignore.
  std::int16_t DetectFile(const std::string& strFileName);
  // The last component of a path (also after a drive's ":").
  static std::string GetFileName(const std::string& strPath);
  // "major.minor.third.fourth", or "" for a file without version information. Files of this
  // platform carry none; a support file (a text file with a "Version=" line) gives 32767.0.0.0.
  static std::string GetFileVersion(
      const std::string& strFileName,
      const automation::Variant& fIsRemoteServerSupportFile = automation::Variant(false));
  // -1 for a file that can be opened for reading, 0 otherwise (folders too).
  static std::int16_t FileExists(const std::string& strPathName);
  // -1 for a folder that can be listed, 0 otherwise.
  static std::int16_t DirExists(const std::string& strDirName);
  // The drive-type code of drive intDriveNum (0 is A): the root file system stands for drive C
  // (3, fixed); other letters name no root folder (1).
  static std::int16_t GetDriveType(std::int16_t intDriveNum);
  // Paths have one form here: the path itself when it exists; error 53 when it does not.
  static std::string GetLongPathName(const std::string& strShortPath);
  static std::string GetShortPathName(const std::string& strLongPath);
  // A temporary file name in strDestPath (the temporary folder when empty): the first three
  // characters of the prefix, a hexadecimal number and ".TMP". With wUnique 0 a number not in use
  // is found and the empty file is made.
  static bool GetTempFilename(std::string strDestPath, const std::string& lpPrefixString,
                              std::int16_t wUnique, std::string& lpTempFilename);
  // The free space in KiB of the file system of a drive ("C:" the root file system) or of an
  // existing path; -1 and a message when it cannot be found.
  std::int32_t GetDiskSpaceFree(std::string strDrive);
  // Makes every missing folder of the path; on failure asks unless no user input is wanted.
  bool MakePath(const std::string& strDir,
                const automation::Variant& fAllowIgnore = automation::Variant(true));
  // Makes every missing folder of the path, outer first; "" or "Error: ", the number, CR LF,
  // "Description: " and the description.
  static std::string MakePathAux(std::string sDirName);
  // Installs strSrcName of sSourceDir as strDestName in sDestDir (made when missing) unless the
  // destination holds a newer version (bForceCopy installs regardless); asks Abort, Retry or
  // Ignore while the install fails in a way that may pass. With fShared or fSystem the file's
  // shared count in the registry stand-in goes up by one. True when it was installed or up to date.
  bool CopyFile(const std::string& sSourceDir, const std::string& sDestDir, const std::string& strSrcName,
                const std::string& strDestName, bool fShared, bool fSystem, bool bForceCopy = false);

 private:
  // The numbered texts of the library's string table; it has none.
  static std::string LoadMessageText(std::int32_t lNumber);
  static int ShowMessage(const std::string& sText, int lStyle, const std::string& sTitle);
  static void IncrementSharedCount(const std::string& sPath, bool bExisted);

  std::string sProductName_;
  bool bNoUserInput_ = false;
  // Set once the user confirmed skipping a file; later Ignore answers skip without asking.
  bool bIgnoreConfirmed_ = false;
};

}  // namespace framework
