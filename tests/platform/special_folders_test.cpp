/*
 * Pins the order in which SpecialFolders::Resolve looks for a folder: its own override variable,
 * then the XDG variable, then a path below HOME. Each case steers the lookup through
 * ScopedEnvironment, which changes the environment of the whole process and puts it back at scope
 * end. The paths lie in a TempFolder, so the folders Resolve creates vanish with it.
 */
#include "platform/special_folders.h"

#include <gtest/gtest.h>

#include "tests/platform/temp_folder.h"

namespace platform {
namespace {

using mervane_test::ScopedEnvironment;

TEST(SpecialFolders, OwnVariableWinsAndTheFolderIsCreated) {
  mervane_test::TempFolder temp;
  for (int number : {SpecialFolders::kPersonal, SpecialFolders::kUserAppData, SpecialFolders::kLocalAppData,
                     SpecialFolders::kCommonAppData, SpecialFolders::kProgramFiles}) {
    // The path does not exist yet, so the is_directory check below proves that Resolve made it.
    const std::string root = temp.Path("root" + std::to_string(number));
    // The added slash must be gone from sPath. The variable is restored at the end of each pass,
    // before the next number is tried.
    ScopedEnvironment moved(SpecialFolders::OverrideVariable(number), root + "/");
    const SpecialFolder folder = SpecialFolders::Resolve(number);
    EXPECT_EQ(folder.status, SpecialFolderStatus::kFound);
    EXPECT_EQ(folder.sPath, root);
    EXPECT_TRUE(std::filesystem::is_directory(root));
  }
}

TEST(SpecialFolders, FollowsXdgThenHome) {
  mervane_test::TempFolder temp;
  ScopedEnvironment home("HOME", temp.Path("home"));
  ScopedEnvironment data("XDG_DATA_HOME", temp.Path("data"));
  // A relative XDG path is ignored, so the user folder falls back to .config below HOME.
  ScopedEnvironment config("XDG_CONFIG_HOME", "relative/ignored");
  // An empty override counts as unset. Blanking all five keeps settings from the machine running
  // the test out of the results.
  ScopedEnvironment noCommon(SpecialFolders::OverrideVariable(SpecialFolders::kCommonAppData), "");
  ScopedEnvironment noLocal(SpecialFolders::OverrideVariable(SpecialFolders::kLocalAppData), "");
  ScopedEnvironment noUser(SpecialFolders::OverrideVariable(SpecialFolders::kUserAppData), "");
  ScopedEnvironment noPersonal(SpecialFolders::OverrideVariable(SpecialFolders::kPersonal), "");
  ScopedEnvironment noPrograms(SpecialFolders::OverrideVariable(SpecialFolders::kProgramFiles), "");
  ScopedEnvironment noDocuments("XDG_DOCUMENTS_DIR", "");
  EXPECT_EQ(SpecialFolders::Resolve(SpecialFolders::kLocalAppData).sPath, temp.Path("data"));
  // Common data has no XDG variable of its own here; it becomes a subfolder of the XDG data
  // folder.
  EXPECT_EQ(SpecialFolders::Resolve(SpecialFolders::kCommonAppData).sPath, temp.Path("data/mervane-common"));
  EXPECT_EQ(SpecialFolders::Resolve(SpecialFolders::kUserAppData).sPath, temp.Path("home/.config"));
  // The Windows folders without a Linux counterpart: documents and program files.
  EXPECT_EQ(SpecialFolders::Resolve(SpecialFolders::kPersonal).sPath, temp.Path("home/Documents"));
  EXPECT_EQ(SpecialFolders::Resolve(SpecialFolders::kProgramFiles).sPath, temp.Path("home/.local/lib"));
}

TEST(SpecialFolders, ReportsUnknownNumbersAndFoldersThatCannotBeMade) {
  EXPECT_EQ(SpecialFolders::Resolve(0x7F).status, SpecialFolderStatus::kInvalidId);
  mervane_test::TempFolder temp;
  // A regular file stands where a parent folder is needed, so creating file/sub must fail, even
  // for root.
  temp.Write("file", "x");
  ScopedEnvironment moved(SpecialFolders::OverrideVariable(SpecialFolders::kPersonal), temp.Path("file/sub"));
  const SpecialFolder folder = SpecialFolders::Resolve(SpecialFolders::kPersonal);
  EXPECT_EQ(folder.status, SpecialFolderStatus::kCreateFailed);
  // The error text has to name the path, so a user can see which setting to correct.
  EXPECT_NE(folder.sError.find(temp.Path("file/sub")), std::string::npos);
}

}  // namespace
}  // namespace platform
