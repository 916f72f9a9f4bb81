#pragma once
// Every special folder moved into a fresh temporary folder, and a folder and setting object for the
// product Mervane of the company Kravenor with its program folder there too.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/special_folders.h"
#include "settings/folder.h"
#include "settings/setting.h"
#include "tests/platform/temp_folder.h"

namespace KVNSettings {

class SettingsTest : public ::testing::Test {
 protected:
  using SpecialFolders = platform::SpecialFolders;

  SettingsTest() {
    std::filesystem::create_directories(temp_.Path("app"));
    folder_->ClassInitialize("Mervane", temp_.Path("app"));
    setting_.ClassInitialize(folder_);
  }

  static std::string Root(int iFolderNumber) { return "root" + std::to_string(iFolderNumber); }
  std::string RootPath(int iFolderNumber) const { return temp_.Path(Root(iFolderNumber)); }

  mervane_test::TempFolder temp_;
  mervane_test::ScopedEnvironment personal_{SpecialFolders::OverrideVariable(SpecialFolders::kPersonal),
                                            RootPath(SpecialFolders::kPersonal)};
  mervane_test::ScopedEnvironment user_{SpecialFolders::OverrideVariable(SpecialFolders::kUserAppData),
                                        RootPath(SpecialFolders::kUserAppData)};
  mervane_test::ScopedEnvironment local_{SpecialFolders::OverrideVariable(SpecialFolders::kLocalAppData),
                                         RootPath(SpecialFolders::kLocalAppData)};
  mervane_test::ScopedEnvironment common_{SpecialFolders::OverrideVariable(SpecialFolders::kCommonAppData),
                                          RootPath(SpecialFolders::kCommonAppData)};
  mervane_test::ScopedEnvironment programs_{SpecialFolders::OverrideVariable(SpecialFolders::kProgramFiles),
                                            RootPath(SpecialFolders::kProgramFiles)};
  std::shared_ptr<Folder> folder_ = std::make_shared<Folder>();
  Setting setting_;
};

}  // namespace KVNSettings
