#pragma once
// Every special folder the bootstrap chains use moved into a fresh temporary folder, so that the
// folder, setting and diagnostics objects they build write nothing outside it.

#include <gtest/gtest.h>

#include <string>

#include "platform/known_folders.h"
#include "tests/platform/temp_folder.h"

namespace mervane_test {

// The special folders, moved for the life of the object.
struct TemporaryKnownFolders {
  using KnownFolders = platform::KnownFolders;

  static std::string Root(int iFolder) { return "root" + std::to_string(iFolder); }

  TempFolder temp_;
  ScopedEnvironment user_{KnownFolders::OverrideVariable(KnownFolders::kUserAppData),
                          temp_.Path(Root(KnownFolders::kUserAppData))};
  ScopedEnvironment local_{KnownFolders::OverrideVariable(KnownFolders::kLocalAppData),
                           temp_.Path(Root(KnownFolders::kLocalAppData))};
  ScopedEnvironment common_{KnownFolders::OverrideVariable(KnownFolders::kCommonAppData),
                            temp_.Path(Root(KnownFolders::kCommonAppData))};
};

class KnownFoldersTest : public ::testing::Test, protected TemporaryKnownFolders {};

}  // namespace mervane_test
