#pragma once
// The setting object: reads, writes and deletes keys of INI files of nine kinds, from the program's
// own file beside the executable to per-user, per-machine, per-company, group, arbitrary and
// register files, placed by the folder object. No member raises to its caller except
// `RegisterComponent`: the error text of each call is held in sError ("" after a success).
//
// Section and key arguments may be null (std::nullopt), which is not the same as empty: a Get with
// a null key lists the key names of the section, each followed by a NUL.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/private_profile.h"
#include "settings/folder.h"

namespace KVNSettings {

using platform::NullableText;

class Setting {
 public:
  std::string sVersion() const;
  const std::shared_ptr<Folder>& oFolder() const { return oFolder_; }
  const std::string& sGroupName() const { return sGroupName_; }
  const std::string& sError() const { return sError_; }

  // Keeps the folder object every file path is asked from; a null one is kept as none.
  std::string ClassInitialize(std::shared_ptr<Folder> oFolder);

  // Names of all sections of a file; -1 (and one empty element) when it cannot be read.
  std::int32_t GetAllKeys(const std::string& sFullPath, std::vector<std::string>& sRetValues);
  // Names of all keys of a section of a file; -1 (and one empty element) when it cannot be read.
  std::int32_t GetAllSettings(const std::string& sFullPath, NullableText sKeySection,
                              std::vector<std::string>& sRetValues);

  // The Private kind: any file by its full path.
  std::string GetSetting(const std::string& sFullPath, NullableText sKeySection, NullableText sKeyName,
                         std::string_view sDefault = "");
  void SaveSetting(const std::string& sFullPath, NullableText sKeySection, NullableText sKeyName,
                   std::string_view sValueData);
  void DeleteSetting(const std::string& sFullPath, NullableText sKeySection, NullableText sKeyName);
  void DeleteKeySection(const std::string& sFullPath, NullableText sKeySection);

  // Local: <local application data>/<company>/<product>/<product>.ini
  std::string GetLocalSetting(NullableText sKeySection, NullableText sKeyName,
                              std::string_view sDefault = "");
  void SaveLocalSetting(NullableText sKeySection, NullableText sKeyName, std::string_view sValueData);
  void DeleteLocalSetting(NullableText sKeySection, NullableText sKeyName);
  void DeleteLocalKeySection(NullableText sKeySection);

  // User: <roaming application data>/<company>/<product>/<product>.ini
  std::string GetUserSetting(NullableText sKeySection, NullableText sKeyName, std::string_view sDefault = "");
  void SaveUserSetting(NullableText sKeySection, NullableText sKeyName, std::string_view sValueData);
  void DeleteUserSetting(NullableText sKeySection, NullableText sKeyName);
  void DeleteUserKeySection(NullableText sKeySection);

  // Common: <common application data>/<company>/<product>/<product>.ini
  std::string GetCommonSetting(NullableText sKeySection, NullableText sKeyName,
                               std::string_view sDefault = "");
  void SaveCommonSetting(NullableText sKeySection, NullableText sKeyName, std::string_view sValueData);
  void DeleteCommonSetting(NullableText sKeySection, NullableText sKeyName);
  void DeleteCommonKeySection(NullableText sKeySection);

  // Group: <common application data>/<company>/<group>.ini; Get and Save first remember the group,
  // the Delete members use the one remembered.
  std::string GetGroupSetting(const std::string& sGroupName, NullableText sKeySection, NullableText sKeyName,
                              std::string_view sDefault = "");
  void SaveGroupSetting(const std::string& sGroupName, NullableText sKeySection, NullableText sKeyName,
                        std::string_view sValueData);
  void DeleteGroupSetting(NullableText sKeySection, NullableText sKeyName);
  void DeleteGroupKeySection(NullableText sKeySection);

  // Program: <application folder>/<product>.ini
  std::string GetProgramSetting(NullableText sKeySection, NullableText sKeyName,
                                std::string_view sDefault = "");
  void SaveProgramSetting(NullableText sKeySection, NullableText sKeyName, std::string_view sValueData);
  void DeleteProgramSetting(NullableText sKeySection, NullableText sKeyName);
  void DeleteProgramKeySection(NullableText sKeySection);

  Setting& oSetting() { return *this; }

  // Company: <common application data>/<company>/<company>.ini, the section named by sProductName.
  std::string GetCompanySetting(NullableText sProductName, NullableText sKeyName,
                                std::string_view sDefault = "");
  void SaveCompanySetting(NullableText sProductName, NullableText sKeyName, std::string_view sValueData);
  void DeleteCompanySetting(NullableText sProductName, NullableText sKeyName);
  void DeleteCompanyKeySection(NullableText sProductName);

  // The application register <common application data>/<company>/Applications.ini, one section per
  // product. It is filled from outside the system: SaveAppInfo takes its arguments and writes nothing.
  std::string GetAppInfo(NullableText sProductName, NullableText sKeyName, std::string_view sDefault = "");
  void SaveAppInfo(NullableText sProductName, NullableText sKeyName, std::string_view sValueData);
  void DeleteAppInfo(NullableText sProductName);

  // The shared register <common application data>/<company>/Shared.ini; SaveSharedInfo writes nothing.
  std::string GetSharedInfo(NullableText sProductName, NullableText sKeyName, std::string_view sDefault = "");
  void SaveSharedInfo(NullableText sProductName, NullableText sKeyName, std::string_view sValueData);
  void DeleteSharedInfo(NullableText sProductName, NullableText sKeyName);
  void DeleteSharedInfoKeySection(NullableText sProductName);

  // Clears the product's section of the application register and offers its install path,
  // version and last use to SaveAppInfo.
  void RegisterApplication(const std::string& sFullVersion);
  // Offers one component entry (name[.extension] = version?path) to SaveAppInfo; leaves sError as
  // it was. Raises automation::RuntimeError (source "Setting.RegisterComponent:...") on a failure.
  void RegisterComponent(const std::string& sName, const std::string& sFullVersion,
                         const std::string& sFullPath, const std::string& sExtension = "");

  // Full paths of the kind 9, 8, 6 and 5 files; "" when they cannot be placed. sError is untouched.
  std::string GetFullPathSharedInfoIni();
  std::string GetFullPathAppInfoIni();
  std::string GetFullPathCompanyInfoIni();
  std::string GetFullPathGroupInfoIni();

 private:
  enum class Kind { kLocal = 1, kUser, kCommon, kProgram, kGroup, kCompany, kPrivate, kAppInfo, kSharedInfo };

  std::string FilePath(Kind kind, const std::string& sFullPath, std::string& sPath);
  std::string CommonDataFile(const std::string& sFile);
  std::string Read(Kind kind, NullableText sSection, NullableText sKey, std::string_view sDefault,
                   const std::string& sFullPath = "");
  void Write(Kind kind, NullableText sSection, NullableText sKey, std::string_view sValue,
             const std::string& sFullPath = "");
  void Delete(Kind kind, NullableText sSection, NullableText sKey, const std::string& sFullPath = "");
  std::int32_t ListNames(const std::string& sFullPath, NullableText sKeySection,
                         std::vector<std::string>& sRetValues);

  std::shared_ptr<Folder> oFolder_;
  std::string sGroupName_;
  std::string sError_;
};

}  // namespace KVNSettings
