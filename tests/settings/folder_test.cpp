#include "settings/folder.h"

#include <gtest/gtest.h>

#include "settings/error_text.h"
#include "tests/settings/settings_fixture.h"

namespace KVNSettings {
namespace {

namespace fs = std::filesystem;

using FolderTest = SettingsTest;

TEST_F(FolderTest, KnownFoldersGetCompanyAndProductAppended) {
  struct Case {
    std::string (Folder::*member)(std::string&);
    std::string expected;
  };
  const Case cases[] = {
      {&Folder::GetCommonData, RootPath(KnownFolders::kCommonAppData) + "/Kravenor/"},
      {&Folder::GetCommonAppData, RootPath(KnownFolders::kCommonAppData) + "/Kravenor/Mervane/"},
      {&Folder::GetLocalAppData, RootPath(KnownFolders::kLocalAppData) + "/Kravenor/Mervane/"},
      {&Folder::GetUserAppData, RootPath(KnownFolders::kUserAppData) + "/Kravenor/Mervane/"},
      {&Folder::GetPersonal, RootPath(KnownFolders::kPersonal)},
      {&Folder::GetProgramFiles, RootPath(KnownFolders::kProgramFiles)},
  };
  for (const Case& c : cases) {
    std::string folder = "unchanged";
    EXPECT_EQ(((*folder_).*c.member)(folder), "");
    EXPECT_EQ(folder, c.expected);
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
  }
}

TEST_F(FolderTest, EmptyNamesLeaveTheFolderAsTheCallerPassedIt) {
  folder_->ClassInitialize("", temp_.Path("app"), "");
  for (auto member : {&Folder::GetCommonData, &Folder::GetLocalAppData, &Folder::GetUserAppData}) {
    std::string folder = "unchanged";
    EXPECT_EQ(((*folder_).*member)(folder), "");
    EXPECT_EQ(folder, "unchanged");
  }
  Folder uninitialised;
  std::string folder = "unchanged";
  EXPECT_EQ(uninitialised.GetLocalAppData(folder), "");
  EXPECT_EQ(folder, "unchanged");

  folder_->ClassInitialize("", temp_.Path("app"));
  for (auto member : {&Folder::GetLocalAppData, &Folder::GetUserAppData, &Folder::GetCommonAppData}) {
    EXPECT_EQ(((*folder_).*member)(folder), "");
    EXPECT_EQ(folder, "unchanged");
  }
}

TEST_F(FolderTest, CommonAppDataWithoutCompanyIsRefusedRatherThanMadeRelative) {
  folder_->ClassInitialize("Mervane", temp_.Path("app"), "");
  std::string folder = "unchanged";
  EXPECT_NE(folder_->GetCommonAppData(folder), "");
  EXPECT_EQ(folder, "unchanged");
  EXPECT_FALSE(fs::exists("Mervane"));
}

TEST_F(FolderTest, NamesThatWouldLeaveTheirFolderAreRefused) {
  for (const auto& [company, product] : {std::pair{"../Escape", "Mervane"}, std::pair{"Kravenor", "a/b"},
                                         std::pair{"..", "Mervane"}, std::pair{"Kravenor", "a\\b"}}) {
    folder_->ClassInitialize(product, temp_.Path("app"), company);
    std::string folder = "unchanged";
    const std::string text = folder_->GetUserAppData(folder);
    EXPECT_NE(text.find("must not contain"), std::string::npos) << text;
    EXPECT_EQ(folder, "unchanged");
  }
  EXPECT_FALSE(fs::exists(temp_.Path("Escape")));
}

TEST_F(FolderTest, CreateCustomFolderMakesTheWholeChain) {
  EXPECT_EQ(folder_->CreateCustomFolder(temp_.Path("a/b")), "");
  EXPECT_TRUE(fs::is_directory(temp_.Path("a/b")));
  EXPECT_EQ(folder_->CreateCustomFolder(temp_.Path("c/d/")), "");
  EXPECT_TRUE(fs::is_directory(temp_.Path("c/d")));
  EXPECT_EQ(folder_->CreateCustomFolder(temp_.Path("a/b")), "");

  const fs::path before = fs::current_path();
  EXPECT_EQ(folder_->CreateCustomFolder(""), "");
  EXPECT_EQ(folder_->CreateCustomFolder("Data"), "");
  EXPECT_FALSE(fs::exists("Data"));
  EXPECT_EQ(fs::current_path(), before);
}

TEST_F(FolderTest, APrefixThatIsAFileEndsTheChainWithTheRunTimeErrorText) {
  fs::create_directories(temp_.Path("made"));
  temp_.Write("made/file", "x");
  const std::string text = folder_->CreateCustomFolder(temp_.Path("made/file/sub"));
  EXPECT_EQ(text.rfind("Error: 75\r\nDescription: Path/File access error: " + temp_.Path("made/file"), 0), 0u)
      << text;
  EXPECT_TRUE(fs::is_directory(temp_.Path("made")));
  EXPECT_EQ(temp_.Read("made/file"), "x");
}

TEST_F(FolderTest, KnownFolderFailuresReturnTheirText) {
  temp_.Write("blocker", "x");
  mervane_test::ScopedEnvironment blocked(KnownFolders::OverrideVariable(KnownFolders::kLocalAppData),
                                          temp_.Path("blocker/local"));
  std::string folder = "unchanged";
  EXPECT_NE(folder_->GetLocalAppData(folder).find(temp_.Path("blocker/local")), std::string::npos);
  EXPECT_EQ(folder, "unchanged");
}

TEST_F(FolderTest, InstallPathPrefersTheApplicationRegister) {
  std::string common;
  ASSERT_EQ(folder_->GetCommonData(common), "");
  std::string install = "stale";
  EXPECT_EQ(folder_->GetInstallPath("Tool", install), "InstallPath for Tool not found!");
  EXPECT_EQ(install, "");

  temp_.Write(Root(KnownFolders::kCommonAppData) + "/Kravenor/Kravenor.ini",
              "[Tool]\nInstallPath=/from/group\n");
  EXPECT_EQ(folder_->GetInstallPath("Tool", install), "");
  EXPECT_EQ(install, "/from/group");

  temp_.Write(Root(KnownFolders::kCommonAppData) + "/Kravenor/Applications.ini",
              "[tool]\nInstallPath=/from/register\n");
  EXPECT_EQ(folder_->GetInstallPath("Tool", install), "");
  EXPECT_EQ(install, "/from/register");
}

class FakeHost : public HostApplication {
 public:
  std::string ProductName() const override { return "Host"; }
  std::string Path() const override { return "/opt/host"; }
  std::int32_t Major() const override { return 2; }
  std::int32_t Minor() const override { return 5; }
  std::int32_t Revision() const override {
    if (failRevision) throw automation::RuntimeError(438, "FakeHost");
    return 17;
  }
  bool failRevision = false;
};

TEST_F(FolderTest, ClassInitializeAppTakesNamesAndVersionsFromTheHost) {
  Folder folder;
  EXPECT_NE(folder.ClassInitializeApp(nullptr), "");
  EXPECT_EQ(folder.sProductName(), "");

  auto host = std::make_shared<FakeHost>();
  EXPECT_EQ(folder.ClassInitializeApp(host), "");
  EXPECT_EQ(folder.sAppVersion(), "V2.05");
  EXPECT_EQ(folder.sAppFullVersion(), "2.5.0.17");
  EXPECT_EQ(folder.sProductName(), "Host");
  EXPECT_EQ(folder.sAppPath(), "/opt/host");
  EXPECT_EQ(folder.sCompanyName(), "Kravenor");

  Folder failing;
  host->failRevision = true;
  EXPECT_EQ(failing.ClassInitializeApp(host),
            "Error: 438\r\nDescription: Object doesn't support this property or method");
  EXPECT_EQ(failing.sAppVersion(), "V2.05");
  EXPECT_EQ(failing.sProductName(), "");
}

TEST_F(FolderTest, VersionsAndLibraryFolder) {
  EXPECT_EQ(folder_->sVersion(), "V1.00");
  EXPECT_EQ(folder_->sFullVersion(), "1.0.0.0");
  EXPECT_TRUE(fs::exists(folder_->sKVNSettingsPath() + "/libKVNSettings.so"));
  EXPECT_EQ(&folder_->oFolder(), folder_.get());
}

TEST(ErrorText, CaughtFailureForm) {
  EXPECT_EQ(RunTimeErrorText(76, "Path not found"), "Error: 76\r\nDescription: Path not found");
  EXPECT_EQ(FailureTextOf([] { throw automation::RuntimeError(53, "x"); }),
            "Error: 53\r\nDescription: File not found");
  EXPECT_EQ(FailureTextOf([] {}), "");
}

}  // namespace
}  // namespace KVNSettings
