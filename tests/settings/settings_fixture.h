#pragma once
// Every special folder moved into a fresh temporary folder, and a folder and setting object for the
// product Mervane of the company Kravenor with its program folder there too.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/known_folders.h"
#include "settings/folder.h"
#include "settings/setting.h"
#include "tests/platform/temp_folder.h"

namespace KVNSettings {

class SettingsTest : public ::testing::Test {
 protected:
  using KnownFolders = platform::KnownFolders;

  SettingsTest() {
    std::filesystem::create_directories(temp_.Path("app"));
    folder_->ClassInitialize("Mervane", temp_.Path("app"));
    setting_.ClassInitialize(folder_);
  }

  static std::string Root(int iFolderNumber) { return "root" + std::to_string(iFolderNumber); }
  std::string RootPath(int iFolderNumber) const { return temp_.Path(Root(iFolderNumber)); }

  mervane_test::TempFolder temp_;
  mervane_test::ScopedEnvironment personal_{KnownFolders::OverrideVariable(KnownFolders::kPersonal),
                                            RootPath(KnownFolders::kPersonal)};
  mervane_test::ScopedEnvironment user_{KnownFolders::OverrideVariable(KnownFolders::kUserAppData),
                                        RootPath(KnownFolders::kUserAppData)};
  mervane_test::ScopedEnvironment local_{KnownFolders::OverrideVariable(KnownFolders::kLocalAppData),
                                         RootPath(KnownFolders::kLocalAppData)};
  mervane_test::ScopedEnvironment common_{KnownFolders::OverrideVariable(KnownFolders::kCommonAppData),
                                          RootPath(KnownFolders::kCommonAppData)};
  mervane_test::ScopedEnvironment programs_{KnownFolders::OverrideVariable(KnownFolders::kProgramFiles),
                                            RootPath(KnownFolders::kProgramFiles)};
  std::shared_ptr<Folder> folder_ = std::make_shared<Folder>();
  Setting setting_;
};

}  // namespace KVNSettings
