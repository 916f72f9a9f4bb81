#include "settings/setting.h"

#include <ctime>

#include "automation/runtime_error.h"
#include "settings/component_entry.h"
#include "settings/library_version.h"
#include "settings/path_part.h"
#include "settings/private_setting.h"

namespace KVNSettings {

namespace {

constexpr const char* kNoFolderObject =
    "The setting object has no folder object; call ClassInitialize with one before using it.";

}  // namespace

std::string Setting::sVersion() const { return LibraryShortVersion(); }

std::string Setting::ClassInitialize(std::shared_ptr<Folder> oFolder) {
  oFolder_ = std::move(oFolder);
  return "";
}

// The file of a kind: every kind but Private lies under the company's common data folder, which is
// resolved (and created) first, so its failure is the failure of every such kind.
std::string Setting::FilePath(Kind kind, const std::string& sFullPath, std::string& sPath) {
  if (kind == Kind::kPrivate) {
    sPath = sFullPath;
    return "";
  }
  if (!oFolder_) return kNoFolderObject;
  Folder& folder = *oFolder_;
  std::string directory;
  std::string text = folder.GetCommonData(directory);
  if (!text.empty()) return text;

  struct FileName {
    std::string sStem;
    const char* sWhat;  // what the stem is, for the check that keeps it one path part
  };
  FileName file{folder.sProductName(), "product name"};
  switch (kind) {
    case Kind::kLocal:
      text = folder.GetLocalAppData(directory);
      break;
    case Kind::kUser:
      text = folder.GetUserAppData(directory);
      break;
    case Kind::kCommon:
      text = folder.GetCommonAppData(directory);
      break;
    case Kind::kProgram:
      directory = folder.sAppPath();
      break;
    case Kind::kGroup:
      file = {sGroupName_, "group name"};
      break;
    case Kind::kCompany:
      file = {folder.sCompanyName(), "company name"};
      break;
    case Kind::kAppInfo:
      file = {"Applications", "register name"};
      break;
    case Kind::kSharedInfo:
      file = {"Shared", "register name"};
      break;
    case Kind::kPrivate:
      break;
  }
  if (!text.empty()) return text;
  text = CheckPathPart(file.sWhat, file.sStem);
  if (!text.empty()) return text;
  // An empty folder would put the file at the root of the file system.
  if (directory.empty()) {
    return "The settings file " + file.sStem + ".ini has no folder: the folder object has no " +
           (kind == Kind::kProgram ? "application folder." : "company name.");
  }
  sPath = AddBackslash(directory) + file.sStem + ".ini";
  return "";
}

std::string Setting::Read(Kind kind, NullableText sSection, NullableText sKey, std::string_view sDefault,
                          const std::string& sFullPath) {
  std::string path;
  std::string value;
  sError_ = FilePath(kind, sFullPath, path);
  if (sError_.empty()) sError_ = GetPrivateSetting(path, sSection, sKey, value, sDefault);
  return value;
}

void Setting::Write(Kind kind, NullableText sSection, NullableText sKey, std::string_view sValue,
                    const std::string& sFullPath) {
  std::string path;
  sError_ = FilePath(kind, sFullPath, path);
  if (sError_.empty()) sError_ = SavePrivateSetting(path, sSection, sKey, sValue, false);
}

void Setting::Delete(Kind kind, NullableText sSection, NullableText sKey, const std::string& sFullPath) {
  std::string path;
  sError_ = FilePath(kind, sFullPath, path);
  if (sError_.empty()) sError_ = SavePrivateSetting(path, sSection, sKey, "", true);
}

std::int32_t Setting::ListNames(const std::string& sFullPath, NullableText sKeySection,
                                std::vector<std::string>& sRetValues) {
  const std::string list = Read(Kind::kPrivate, sKeySection, std::nullopt, "", sFullPath);
  if (!sError_.empty()) {
    sRetValues.assign(1, "");
    return -1;
  }
  return DeSerialize(list, sRetValues);
}

std::int32_t Setting::GetAllKeys(const std::string& sFullPath, std::vector<std::string>& sRetValues) {
  return ListNames(sFullPath, std::nullopt, sRetValues);
}

std::int32_t Setting::GetAllSettings(const std::string& sFullPath, NullableText sKeySection,
                                     std::vector<std::string>& sRetValues) {
  return ListNames(sFullPath, sKeySection, sRetValues);
}

std::string Setting::GetSetting(const std::string& sFullPath, NullableText sKeySection, NullableText sKeyName,
                                std::string_view sDefault) {
  return Read(Kind::kPrivate, sKeySection, sKeyName, sDefault, sFullPath);
}
void Setting::SaveSetting(const std::string& sFullPath, NullableText sKeySection, NullableText sKeyName,
                          std::string_view sValueData) {
  Write(Kind::kPrivate, sKeySection, sKeyName, sValueData, sFullPath);
}
void Setting::DeleteSetting(const std::string& sFullPath, NullableText sKeySection, NullableText sKeyName) {
  Delete(Kind::kPrivate, sKeySection, sKeyName, sFullPath);
}
void Setting::DeleteKeySection(const std::string& sFullPath, NullableText sKeySection) {
  Delete(Kind::kPrivate, sKeySection, std::nullopt, sFullPath);
}

std::string Setting::GetLocalSetting(NullableText sKeySection, NullableText sKeyName,
                                     std::string_view sDefault) {
  return Read(Kind::kLocal, sKeySection, sKeyName, sDefault);
}
void Setting::SaveLocalSetting(NullableText sKeySection, NullableText sKeyName, std::string_view sValueData) {
  Write(Kind::kLocal, sKeySection, sKeyName, sValueData);
}
void Setting::DeleteLocalSetting(NullableText sKeySection, NullableText sKeyName) {
  Delete(Kind::kLocal, sKeySection, sKeyName);
}
void Setting::DeleteLocalKeySection(NullableText sKeySection) {
  Delete(Kind::kLocal, sKeySection, std::nullopt);
}

std::string Setting::GetUserSetting(NullableText sKeySection, NullableText sKeyName,
                                    std::string_view sDefault) {
  return Read(Kind::kUser, sKeySection, sKeyName, sDefault);
}
void Setting::SaveUserSetting(NullableText sKeySection, NullableText sKeyName, std::string_view sValueData) {
  Write(Kind::kUser, sKeySection, sKeyName, sValueData);
}
void Setting::DeleteUserSetting(NullableText sKeySection, NullableText sKeyName) {
  Delete(Kind::kUser, sKeySection, sKeyName);
}
void Setting::DeleteUserKeySection(NullableText sKeySection) {
  Delete(Kind::kUser, sKeySection, std::nullopt);
}

std::string Setting::GetCommonSetting(NullableText sKeySection, NullableText sKeyName,
                                      std::string_view sDefault) {
  return Read(Kind::kCommon, sKeySection, sKeyName, sDefault);
}
void Setting::SaveCommonSetting(NullableText sKeySection, NullableText sKeyName,
                                std::string_view sValueData) {
  Write(Kind::kCommon, sKeySection, sKeyName, sValueData);
}
void Setting::DeleteCommonSetting(NullableText sKeySection, NullableText sKeyName) {
  Delete(Kind::kCommon, sKeySection, sKeyName);
}
void Setting::DeleteCommonKeySection(NullableText sKeySection) {
  Delete(Kind::kCommon, sKeySection, std::nullopt);
}

std::string Setting::GetGroupSetting(const std::string& sGroupName, NullableText sKeySection,
                                     NullableText sKeyName, std::string_view sDefault) {
  sGroupName_ = sGroupName;
  return Read(Kind::kGroup, sKeySection, sKeyName, sDefault);
}
void Setting::SaveGroupSetting(const std::string& sGroupName, NullableText sKeySection, NullableText sKeyName,
                               std::string_view sValueData) {
  sGroupName_ = sGroupName;
  Write(Kind::kGroup, sKeySection, sKeyName, sValueData);
}
void Setting::DeleteGroupSetting(NullableText sKeySection, NullableText sKeyName) {
  Delete(Kind::kGroup, sKeySection, sKeyName);
}
void Setting::DeleteGroupKeySection(NullableText sKeySection) {
  Delete(Kind::kGroup, sKeySection, std::nullopt);
}

std::string Setting::GetProgramSetting(NullableText sKeySection, NullableText sKeyName,
                                       std::string_view sDefault) {
  return Read(Kind::kProgram, sKeySection, sKeyName, sDefault);
}
void Setting::SaveProgramSetting(NullableText sKeySection, NullableText sKeyName,
                                 std::string_view sValueData) {
  Write(Kind::kProgram, sKeySection, sKeyName, sValueData);
}
void Setting::DeleteProgramSetting(NullableText sKeySection, NullableText sKeyName) {
  Delete(Kind::kProgram, sKeySection, sKeyName);
}
void Setting::DeleteProgramKeySection(NullableText sKeySection) {
  Delete(Kind::kProgram, sKeySection, std::nullopt);
}

std::string Setting::GetCompanySetting(NullableText sProductName, NullableText sKeyName,
                                       std::string_view sDefault) {
  return Read(Kind::kCompany, sProductName, sKeyName, sDefault);
}
void Setting::SaveCompanySetting(NullableText sProductName, NullableText sKeyName,
                                 std::string_view sValueData) {
  Write(Kind::kCompany, sProductName, sKeyName, sValueData);
}
void Setting::DeleteCompanySetting(NullableText sProductName, NullableText sKeyName) {
  Delete(Kind::kCompany, sProductName, sKeyName);
}
void Setting::DeleteCompanyKeySection(NullableText sProductName) {
  Delete(Kind::kCompany, sProductName, std::nullopt);
}

std::string Setting::GetAppInfo(NullableText sProductName, NullableText sKeyName, std::string_view sDefault) {
  return Read(Kind::kAppInfo, sProductName, sKeyName, sDefault);
}
void Setting::SaveAppInfo(NullableText, NullableText, std::string_view) {}
void Setting::DeleteAppInfo(NullableText sProductName) { Delete(Kind::kAppInfo, sProductName, std::nullopt); }

std::string Setting::GetSharedInfo(NullableText sProductName, NullableText sKeyName,
                                   std::string_view sDefault) {
  return Read(Kind::kSharedInfo, sProductName, sKeyName, sDefault);
}
void Setting::SaveSharedInfo(NullableText, NullableText, std::string_view) {}
void Setting::DeleteSharedInfo(NullableText sProductName, NullableText sKeyName) {
  Delete(Kind::kSharedInfo, sProductName, sKeyName);
}
void Setting::DeleteSharedInfoKeySection(NullableText sProductName) {
  Delete(Kind::kSharedInfo, sProductName, std::nullopt);
}

void Setting::RegisterApplication(const std::string& sFullVersion) {
  if (!oFolder_) {
    sError_ = kNoFolderObject;
    return;
  }
  const std::string product = oFolder_->sProductName();
  DeleteAppInfo(product);
  if (sError_.empty()) SaveAppInfo(product, "InstallPath", oFolder_->sAppPath());
  if (sError_.empty()) SaveAppInfo(product, "Version", sFullVersion);
  if (sError_.empty()) SaveAppInfo(product, "LastUsed", RegisterTimestamp(std::time(nullptr)));
}

void Setting::RegisterComponent(const std::string& sName, const std::string& sFullVersion,
                                const std::string& sFullPath, const std::string& sExtension) {
  if (!oFolder_)
    throw automation::RuntimeError(automation::error::kObjectNotSet, "Setting.RegisterComponent:KVNSettings");
  const std::string product = oFolder_->sProductName();
  if (!product.empty())
    SaveAppInfo(product, ComponentKey(sName, sExtension), ComponentValue(sFullVersion, sFullPath));
}

std::string Setting::CommonDataFile(const std::string& sFile) {
  if (!oFolder_) return "";
  std::string directory;
  if (!oFolder_->GetCommonData(directory).empty() || directory.empty()) return "";
  return AddBackslash(directory) + sFile;
}

std::string Setting::GetFullPathSharedInfoIni() { return CommonDataFile("Shared.ini"); }

std::string Setting::GetFullPathAppInfoIni() { return CommonDataFile("Applications.ini"); }

std::string Setting::GetFullPathCompanyInfoIni() {
  if (!oFolder_ || oFolder_->sCompanyName().empty()) return "";
  if (!CheckPathPart("company name", oFolder_->sCompanyName()).empty()) return "";
  return CommonDataFile(oFolder_->sCompanyName() + ".ini");
}

std::string Setting::GetFullPathGroupInfoIni() {
  if (sGroupName_.empty() || !CheckPathPart("group name", sGroupName_).empty()) return "";
  return CommonDataFile(sGroupName_ + ".ini");
}

}  // namespace KVNSettings
