#include "platform/known_folders.h"

#include <gtest/gtest.h>

#include "tests/platform/temp_folder.h"

namespace platform {
namespace {

using mervane_test::ScopedEnvironment;

TEST(KnownFolders, OwnVariableWinsAndTheFolderIsCreated) {
  mervane_test::TempFolder temp;
  for (int number : {KnownFolders::kPersonal, KnownFolders::kUserAppData, KnownFolders::kLocalAppData,
                     KnownFolders::kCommonAppData, KnownFolders::kProgramFiles}) {
    const std::string root = temp.Path("root" + std::to_string(number));
    ScopedEnvironment moved(KnownFolders::OverrideVariable(number), root + "/");
    const KnownFolder folder = KnownFolders::Resolve(number);
    EXPECT_EQ(folder.status, KnownFolderStatus::kFound);
    EXPECT_EQ(folder.sPath, root);
    EXPECT_TRUE(std::filesystem::is_directory(root));
  }
}

TEST(KnownFolders, FollowsXdgThenHome) {
  mervane_test::TempFolder temp;
  ScopedEnvironment home("HOME", temp.Path("home"));
  ScopedEnvironment data("XDG_DATA_HOME", temp.Path("data"));
  ScopedEnvironment config("XDG_CONFIG_HOME", "relative/ignored");
  ScopedEnvironment noCommon(KnownFolders::OverrideVariable(KnownFolders::kCommonAppData), "");
  ScopedEnvironment noLocal(KnownFolders::OverrideVariable(KnownFolders::kLocalAppData), "");
  ScopedEnvironment noUser(KnownFolders::OverrideVariable(KnownFolders::kUserAppData), "");
  ScopedEnvironment noPersonal(KnownFolders::OverrideVariable(KnownFolders::kPersonal), "");
  ScopedEnvironment noPrograms(KnownFolders::OverrideVariable(KnownFolders::kProgramFiles), "");
  ScopedEnvironment noDocuments("XDG_DOCUMENTS_DIR", "");
  EXPECT_EQ(KnownFolders::Resolve(KnownFolders::kLocalAppData).sPath, temp.Path("data"));
  EXPECT_EQ(KnownFolders::Resolve(KnownFolders::kCommonAppData).sPath, temp.Path("data/mervane-common"));
  EXPECT_EQ(KnownFolders::Resolve(KnownFolders::kUserAppData).sPath, temp.Path("home/.config"));
  // The Windows folders without a Linux counterpart: documents and program files.
  EXPECT_EQ(KnownFolders::Resolve(KnownFolders::kPersonal).sPath, temp.Path("home/Documents"));
  EXPECT_EQ(KnownFolders::Resolve(KnownFolders::kProgramFiles).sPath, temp.Path("home/.local/lib"));
}

TEST(KnownFolders, ReportsUnknownNumbersAndFoldersThatCannotBeMade) {
  EXPECT_EQ(KnownFolders::Resolve(0x7F).status, KnownFolderStatus::kInvalidId);
  mervane_test::TempFolder temp;
  temp.Write("file", "x");
  ScopedEnvironment moved(KnownFolders::OverrideVariable(KnownFolders::kPersonal), temp.Path("file/sub"));
  const KnownFolder folder = KnownFolders::Resolve(KnownFolders::kPersonal);
  EXPECT_EQ(folder.status, KnownFolderStatus::kCreateFailed);
  EXPECT_NE(folder.sError.find(temp.Path("file/sub")), std::string::npos);
}

}  // namespace
}  // namespace platform
