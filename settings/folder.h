#pragma once
// The folder object of one product: company, product and application folder, and the special
// folders where the system keeps settings, registers and logs, each with the company and product
// sub-folders appended and created on demand. Members that can fail return the error text ("" on
// success) and give folders back through sFolder, ending with '/' where a sub-path was appended.

#include <memory>
#include <string>

#include "settings/host_application.h"

namespace KVNSettings {

class Folder {
 public:
  static constexpr const char* kDefaultCompany = "Kravenor";

  std::string sVersion() const;
  const std::string& sCompanyName() const { return sCompanyName_; }
  const std::string& sProductName() const { return sProductName_; }
  const std::string& sAppPath() const { return sAppPath_; }

  // Stores the three names unchanged.
  std::string ClassInitialize(const std::string& sProductName, const std::string& sAppPath,
                              const std::string& sCompanyName = kDefaultCompany);

  // <common application data>/<company>/
  std::string GetCommonData(std::string& sFolder);
  // <common application data>/<company>/<product>/
  std::string GetCommonAppData(std::string& sFolder);
  // <local application data>/<company>/<product>/
  std::string GetLocalAppData(std::string& sFolder);
  // <roaming application data>/<company>/<product>/
  std::string GetUserAppData(std::string& sFolder);
  // The user's documents folder, without a trailing '/'.
  std::string GetPersonal(std::string& sFolder);
  // The folder of installed programs, without a trailing '/'.
  std::string GetProgramFiles(std::string& sFolder);

  // The product's "InstallPath" from the application register, else from the group file of the
  // company word "Kravenor".
  std::string GetInstallPath(const std::string& sProductName, std::string& sInstallPath);

  Folder& oFolder() { return *this; }
  // Creates every missing folder of the chain.
  std::string CreateCustomFolder(const std::string& sPath);

  std::string sFullVersion() const;
  // The folder this library was loaded from, without a trailing '/'.
  std::string sKVNSettingsPath() const;

  const std::string& sAppVersion() const { return sAppVersion_; }
  void sAppVersion(const std::string& sValue) { sAppVersion_ = sValue; }
  const std::string& sAppFullVersion() const { return sAppFullVersion_; }
  void sAppFullVersion(const std::string& sValue) { sAppFullVersion_ = sValue; }

  // Takes names and versions from the host's application object and keeps the object.
  std::string ClassInitializeApp(std::shared_ptr<const HostApplication> oApplication);

 private:
  std::string GetUserFolder(int iFolderNumber, std::string& sFolder);
  std::string GetPlainFolder(int iFolderNumber, std::string& sFolder);

  std::string sCompanyName_;
  std::string sProductName_;
  std::string sAppPath_;
  std::shared_ptr<const HostApplication> oApplication_;
  std::string sAppVersion_;
  std::string sAppFullVersion_;
};

}  // namespace KVNSettings
