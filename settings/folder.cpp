#include "settings/folder.h"

#include "platform/known_folders.h"
#include "settings/error_text.h"
#include "settings/folder_chain.h"
#include "settings/library_version.h"
#include "settings/path_part.h"
#include "settings/setting.h"

namespace KVNSettings {

namespace {

using platform::KnownFolders;
using platform::KnownFolderStatus;

constexpr const char* kNoApplicationObject =
    "ClassInitializeApp needs the host program's application object; none was given.";

// Resolves a shell special folder (creating it when missing); the path has no trailing '/'.
std::string GetKnownFolder(int iFolderNumber, std::string& sPath) {
  const platform::KnownFolder folder = KnownFolders::Resolve(iFolderNumber);
  switch (folder.status) {
    case KnownFolderStatus::kFound:
      sPath = folder.sPath;
      return "";
    case KnownFolderStatus::kDoesNotExist:
      return "The folder does not exist";
    case KnownFolderStatus::kInvalidId:
      return "An invalid folder ID was specified";
    case KnownFolderStatus::kCreateFailed:
      break;
  }
  return folder.sError;
}

// "" when both names can be folder names, else the reason.
std::string CheckCompanyAndProduct(const std::string& sCompany, const std::string& sProduct) {
  std::string text = CheckPathPart("company name", sCompany);
  return text.empty() ? CheckPathPart("product name", sProduct) : text;
}

}  // namespace

std::string Folder::sVersion() const { return LibraryShortVersion(); }

std::string Folder::sFullVersion() const { return LibraryFullVersion(); }

std::string Folder::sKVNSettingsPath() const { return LibraryFolder(); }

std::string Folder::ClassInitialize(const std::string& sProductName, const std::string& sAppPath,
                                    const std::string& sCompanyName) {
  sAppPath_ = sAppPath;
  sProductName_ = sProductName;
  sCompanyName_ = sCompanyName;
  return "";
}

std::string Folder::ClassInitializeApp(std::shared_ptr<const HostApplication> oApplication) {
  oApplication_ = std::move(oApplication);
  if (!oApplication_) return kNoApplicationObject;
  const HostApplication& app = *oApplication_;
  std::string text;
  for (const std::string& failure :
       {FailureTextOf([&] { sAppVersion_ = ShortVersionText(app.Major(), app.Minor()); }), FailureTextOf([&] {
          sAppFullVersion_ = FullVersionText(app.Major(), app.Minor(), app.Revision());
        })}) {
    if (!failure.empty()) text = failure;
  }
  if (!text.empty()) return text;
  std::string result;
  text = FailureTextOf([&] { result = ClassInitialize(app.ProductName(), app.Path(), kDefaultCompany); });
  return text.empty() ? result : text;
}

std::string Folder::GetCommonData(std::string& sFolder) {
  std::string path;
  std::string text = GetKnownFolder(KnownFolders::kCommonAppData, path);
  if (!text.empty() || sCompanyName_.empty()) return text;
  text = CheckPathPart("company name", sCompanyName_);
  if (!text.empty()) return text;
  sFolder = path + "/" + sCompanyName_ + "/";
  return CreateFolderChain(sFolder);
}

std::string Folder::GetCommonAppData(std::string& sFolder) {
  std::string path;
  std::string text = GetCommonData(path);
  if (!text.empty() || sProductName_.empty()) return text;
  // Without a company the product folder would land relative to the current directory.
  if (path.empty())
    return "The folder object has no company name, so the product's common folder has no place.";
  text = CheckPathPart("product name", sProductName_);
  if (!text.empty()) return text;
  sFolder = path + sProductName_ + "/";
  return CreateFolderChain(sFolder);
}

std::string Folder::GetUserFolder(int iFolderNumber, std::string& sFolder) {
  std::string path;
  std::string text = GetKnownFolder(iFolderNumber, path);
  if (!text.empty() || sCompanyName_.empty() || sProductName_.empty()) return text;
  text = CheckCompanyAndProduct(sCompanyName_, sProductName_);
  if (!text.empty()) return text;
  sFolder = path + "/" + sCompanyName_ + "/" + sProductName_ + "/";
  return CreateFolderChain(sFolder);
}

std::string Folder::GetLocalAppData(std::string& sFolder) {
  return GetUserFolder(KnownFolders::kLocalAppData, sFolder);
}

std::string Folder::GetUserAppData(std::string& sFolder) {
  return GetUserFolder(KnownFolders::kUserAppData, sFolder);
}

std::string Folder::GetPlainFolder(int iFolderNumber, std::string& sFolder) {
  std::string path;
  std::string text = GetKnownFolder(iFolderNumber, path);
  if (!text.empty()) return text;
  sFolder = path;
  return CreateFolderChain(sFolder);
}

std::string Folder::GetPersonal(std::string& sFolder) {
  return GetPlainFolder(KnownFolders::kPersonal, sFolder);
}

std::string Folder::GetProgramFiles(std::string& sFolder) {
  return GetPlainFolder(KnownFolders::kProgramFiles, sFolder);
}

std::string Folder::CreateCustomFolder(const std::string& sPath) { return CreateFolderChain(sPath); }

std::string Folder::GetInstallPath(const std::string& sProductName, std::string& sInstallPath) {
  Setting setting;
  // The setting object only borrows this folder object for the length of the call.
  setting.ClassInitialize(std::shared_ptr<Folder>(std::shared_ptr<Folder>(), this));
  sInstallPath = setting.GetAppInfo(sProductName, "InstallPath");
  if (sInstallPath.empty())
    sInstallPath = setting.GetGroupSetting(kDefaultCompany, sProductName, "InstallPath");
  if (sInstallPath.empty()) return "InstallPath for " + sProductName + " not found!";
  return "";
}

}  // namespace KVNSettings
