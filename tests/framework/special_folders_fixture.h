#pragma once
// Every special folder the bootstrap chains use moved into a fresh temporary folder, so that the
// folder, setting and diagnostics objects they build write nothing outside it.

#include <gtest/gtest.h>

#include <string>

#include "platform/special_folders.h"
#include "tests/platform/temp_folder.h"

namespace mervane_test {

class SpecialFoldersTest : public ::testing::Test {
 protected:
  using SpecialFolders = platform::SpecialFolders;

  static std::string Root(int iFolder) { return "root" + std::to_string(iFolder); }

  TempFolder temp_;
  ScopedEnvironment user_{SpecialFolders::OverrideVariable(SpecialFolders::kUserAppData),
                          temp_.Path(Root(SpecialFolders::kUserAppData))};
  ScopedEnvironment local_{SpecialFolders::OverrideVariable(SpecialFolders::kLocalAppData),
                           temp_.Path(Root(SpecialFolders::kLocalAppData))};
  ScopedEnvironment common_{SpecialFolders::OverrideVariable(SpecialFolders::kCommonAppData),
                            temp_.Path(Root(SpecialFolders::kCommonAppData))};
};

}  // namespace mervane_test
