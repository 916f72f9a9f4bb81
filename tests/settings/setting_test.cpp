#include "settings/setting.h"

#include <gtest/gtest.h>

#include <functional>

#include "automation/runtime_error.h"
#include "settings/private_setting.h"
#include "tests/settings/settings_fixture.h"

namespace KVNSettings {
namespace {

namespace fs = std::filesystem;
using std::string_literals::operator""s;
using Names = std::vector<std::string>;

class SettingTest : public SettingsTest {
 protected:
  std::string CommonData(const std::string& file) const {
    return Root(KnownFolders::kCommonAppData) + "/Kravenor/" + file;
  }
  std::string Private() const { return temp_.Path("private.ini"); }
};

// One kind of INI file: how to reach it through the setting object, and where its file lies.
struct Kind {
  const char* name;
  std::function<std::string(Setting&, NullableText, NullableText)> get;
  std::function<void(Setting&, NullableText, NullableText, std::string_view)> save;
  std::function<void(Setting&, NullableText, NullableText)> deleteKey;
  std::function<void(Setting&, NullableText)> deleteSection;
  std::string file;  // relative to the temporary folder
};

std::vector<Kind> Kinds(const std::string& privatePath) {
  const std::string common = "root35/Kravenor/";
  return {
      {"Local", [](Setting& s, NullableText a, NullableText b) { return s.GetLocalSetting(a, b, "def"); },
       [](Setting& s, NullableText a, NullableText b, std::string_view v) { s.SaveLocalSetting(a, b, v); },
       [](Setting& s, NullableText a, NullableText b) { s.DeleteLocalSetting(a, b); },
       [](Setting& s, NullableText a) { s.DeleteLocalKeySection(a); }, "root28/Kravenor/Mervane/Mervane.ini"},
      {"User", [](Setting& s, NullableText a, NullableText b) { return s.GetUserSetting(a, b, "def"); },
       [](Setting& s, NullableText a, NullableText b, std::string_view v) { s.SaveUserSetting(a, b, v); },
       [](Setting& s, NullableText a, NullableText b) { s.DeleteUserSetting(a, b); },
       [](Setting& s, NullableText a) { s.DeleteUserKeySection(a); }, "root26/Kravenor/Mervane/Mervane.ini"},
      {"Common", [](Setting& s, NullableText a, NullableText b) { return s.GetCommonSetting(a, b, "def"); },
       [](Setting& s, NullableText a, NullableText b, std::string_view v) { s.SaveCommonSetting(a, b, v); },
       [](Setting& s, NullableText a, NullableText b) { s.DeleteCommonSetting(a, b); },
       [](Setting& s, NullableText a) { s.DeleteCommonKeySection(a); }, common + "Mervane/Mervane.ini"},
      {"Program", [](Setting& s, NullableText a, NullableText b) { return s.GetProgramSetting(a, b, "def"); },
       [](Setting& s, NullableText a, NullableText b, std::string_view v) { s.SaveProgramSetting(a, b, v); },
       [](Setting& s, NullableText a, NullableText b) { s.DeleteProgramSetting(a, b); },
       [](Setting& s, NullableText a) { s.DeleteProgramKeySection(a); }, "app/Mervane.ini"},
      {"Group",
       [](Setting& s, NullableText a, NullableText b) { return s.GetGroupSetting("Team", a, b, "def"); },
       [](Setting& s, NullableText a, NullableText b, std::string_view v) {
         s.SaveGroupSetting("Team", a, b, v);
       },
       [](Setting& s, NullableText a, NullableText b) { s.DeleteGroupSetting(a, b); },
       [](Setting& s, NullableText a) { s.DeleteGroupKeySection(a); }, common + "Team.ini"},
      {"Company", [](Setting& s, NullableText a, NullableText b) { return s.GetCompanySetting(a, b, "def"); },
       [](Setting& s, NullableText a, NullableText b, std::string_view v) { s.SaveCompanySetting(a, b, v); },
       [](Setting& s, NullableText a, NullableText b) { s.DeleteCompanySetting(a, b); },
       [](Setting& s, NullableText a) { s.DeleteCompanyKeySection(a); }, common + "Kravenor.ini"},
      {"Private",
       [privatePath](Setting& s, NullableText a, NullableText b) {
         return s.GetSetting(privatePath, a, b, "def");
       },
       [privatePath](Setting& s, NullableText a, NullableText b, std::string_view v) {
         s.SaveSetting(privatePath, a, b, v);
       },
       [privatePath](Setting& s, NullableText a, NullableText b) { s.DeleteSetting(privatePath, a, b); },
       [privatePath](Setting& s, NullableText a) { s.DeleteKeySection(privatePath, a); }, "private.ini"},
  };
}

TEST_F(SettingTest, EachWritableKindReadsWritesAndDeletesItsOwnFile) {
  for (const Kind& kind : Kinds(Private())) {
    SCOPED_TRACE(kind.name);
    EXPECT_EQ(kind.get(setting_, "Options", "Interface"), "def");
    EXPECT_EQ(setting_.sError(), "");
    kind.save(setting_, "Options", "Interface", kind.name);
    kind.save(setting_, "Options", "Other", "2");
    kind.save(setting_, "Window Settings", "Top", "10");
    EXPECT_EQ(setting_.sError(), "");
    EXPECT_EQ(temp_.Read(kind.file),
              "[Options]\nInterface="s + kind.name + "\nOther=2\n\n[Window Settings]\nTop=10\n");
    EXPECT_EQ(kind.get(setting_, "options", "INTERFACE"), kind.name);

    kind.deleteKey(setting_, "Options", "Interface");
    EXPECT_EQ(setting_.sError(), "");
    EXPECT_EQ(kind.get(setting_, "Options", "Interface"), "def");
    EXPECT_EQ(kind.get(setting_, "Options", "Other"), "2");
    kind.deleteSection(setting_, "Options");
    EXPECT_EQ(temp_.Read(kind.file), "[Window Settings]\nTop=10\n");
  }
}

TEST_F(SettingTest, RegistersAreReadAndClearedButNeverWritten) {
  const std::string registers[] = {"Applications.ini", "Shared.ini"};
  std::string common;
  ASSERT_EQ(folder_->GetCommonData(common), "");
  for (const std::string& file : registers) {
    temp_.Write(CommonData(file),
                "[Mervane]\nInstallPath=/opt/mervane\nVersion=1.0.0.3\n[Other]\nInstallPath=/opt/other\n");
  }
  EXPECT_EQ(setting_.GetAppInfo("mervane", "installpath", "def"), "/opt/mervane");
  EXPECT_EQ(setting_.GetSharedInfo("Mervane", "Missing", "def"), "def");
  EXPECT_EQ(setting_.sError(), "");

  setting_.SaveAppInfo("Mervane", "New", "1");
  setting_.SaveSharedInfo("Mervane", "New", "1");
  setting_.DeleteSharedInfo("Mervane", "Version");
  EXPECT_EQ(temp_.Read(CommonData("Shared.ini")),
            "[Mervane]\nInstallPath=/opt/mervane\n[Other]\nInstallPath=/opt/other\n");
  setting_.DeleteSharedInfoKeySection("Other");
  EXPECT_EQ(temp_.Read(CommonData("Shared.ini")), "[Mervane]\nInstallPath=/opt/mervane\n");

  setting_.RegisterApplication("1.0.0.4");
  EXPECT_EQ(setting_.sError(), "");
  EXPECT_EQ(temp_.Read(CommonData("Applications.ini")), "[Other]\nInstallPath=/opt/other\n");
  setting_.RegisterComponent("KVNCompDB", "1.2.0.3", "/opt/mervane", ".dll");
  EXPECT_EQ(temp_.Read(CommonData("Applications.ini")), "[Other]\nInstallPath=/opt/other\n");

  EXPECT_EQ(setting_.GetFullPathAppInfoIni(), temp_.Path(CommonData("Applications.ini")));
  EXPECT_EQ(setting_.GetFullPathSharedInfoIni(), temp_.Path(CommonData("Shared.ini")));
}

TEST_F(SettingTest, RegisterComponentLeavesErrorAloneAndRaisesWithoutFolder) {
  setting_.SaveSetting("", "S", "K", "V");
  setting_.RegisterComponent("KVNCompDB", "1.2.0.3", "/opt/mervane", "dll");
  EXPECT_EQ(setting_.sError(), kMissingFullPath);

  Setting orphan;
  try {
    orphan.RegisterComponent("KVNCompDB", "1.2.0.3", "/opt");
    FAIL() << "no folder object must raise";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(error.Number(), 91);
    EXPECT_EQ(error.Source().rfind("Setting.RegisterComponent:", 0), 0u);
  }
}

TEST_F(SettingTest, BufferSizesDecideWhatALongValueReads) {
  struct Case {
    std::size_t length;
    std::size_t read;
    const char* error;
  };
  const Case cases[] = {
      {127, 127, ""}, {128, 128, ""}, {2174, 2174, ""}, {2175, 2175, kValueCut}, {2200, 2175, kValueCut}};
  for (const Case& c : cases) {
    temp_.Write("private.ini", "[S]\nK=" + std::string(c.length, 'x') + "\n");
    EXPECT_EQ(setting_.GetSetting(Private(), "S", "K"), std::string(c.read, 'x')) << c.length;
    EXPECT_EQ(setting_.sError(), c.error) << c.length;
  }
  EXPECT_EQ(setting_.GetSetting(Private(), "S", "Missing", std::string(2200, 'd')).size(), 2175u);
  EXPECT_EQ(setting_.sError(), kValueCut);
  setting_.GetSetting(Private(), "S", "Missing", "short");
  EXPECT_EQ(setting_.sError(), "");
}

TEST_F(SettingTest, ListModes) {
  temp_.Write("private.ini", "[A]\nx=1\ny=2\n[B]\nz=3\n");
  EXPECT_EQ(setting_.GetSetting(Private(), "A", std::nullopt, "def"), "x\0y\0"s);
  EXPECT_EQ(setting_.GetSetting(Private(), std::nullopt, std::nullopt, "def"), "A\0B\0"s);
  EXPECT_EQ(setting_.GetSetting(Private(), "A", "", "def"), "def");  // an empty key is a name

  Names names;
  EXPECT_EQ(setting_.GetAllKeys(Private(), names), 2);
  EXPECT_EQ(names, (Names{"A", "B"}));
  EXPECT_EQ(setting_.GetAllSettings(Private(), "a", names), 2);
  EXPECT_EQ(names, (Names{"x", "y"}));

  EXPECT_EQ(setting_.GetAllKeys(temp_.Path("missing.ini"), names), 0);
  EXPECT_EQ(names, (Names{""}));
  EXPECT_EQ(setting_.sError(), "");
  EXPECT_EQ(setting_.GetAllKeys("", names), -1);
  EXPECT_EQ(names, (Names{""}));
  EXPECT_EQ(setting_.sError(), kMissingFullPath);

  // A list longer than every buffer comes back cut, with its own text.
  std::string many = "[Many]\n";
  for (int i = 0; i < 300; ++i) many += "key" + std::to_string(1000 + i) + "=1\n";
  temp_.Write("private.ini", many);
  EXPECT_EQ(setting_.GetAllSettings(Private(), "Many", names), -1);
  EXPECT_EQ(setting_.sError(), kListCut);
  EXPECT_EQ(setting_.GetSetting(Private(), "Many", std::nullopt).size(), 2174u);
}

TEST_F(SettingTest, ArgumentChecksComeBeforeTheFile) {
  struct Case {
    std::function<void(Setting&)> call;
    const char* error;
  };
  const std::string file = Private();
  const Case cases[] = {
      {[&](Setting& s) { s.SaveSetting(file, "", "K", "V"); }, kMissingKeySection},
      {[&](Setting& s) { s.SaveSetting(file, std::nullopt, "K", "V"); }, kMissingKeySection},
      {[&](Setting& s) { s.SaveSetting(file, "S", "", "V"); }, kMissingKeyName},
      {[&](Setting& s) { s.SaveLocalSetting("S", std::nullopt, "V"); }, kMissingKeyName},
      {[&](Setting& s) { s.DeleteKeySection(file, ""); }, kMissingKeySection},
      {[&](Setting& s) { s.DeleteCommonKeySection(""); }, kMissingKeySection},
      {[&](Setting& s) { s.SaveSetting("", "S", "K", "V"); }, kMissingFullPath},
      {[&](Setting& s) { s.GetSetting("", "S", "K"); }, kMissingFullPath},
  };
  for (const Case& c : cases) {
    setting_.GetSetting(file, "S", "K");
    c.call(setting_);
    EXPECT_EQ(setting_.sError(), c.error);
  }
  EXPECT_FALSE(fs::exists(file));
  setting_.GetSetting(file, "S", "K");
  EXPECT_EQ(setting_.sError(), "");
}

// Callers compare these texts, so they are pinned here byte for byte, not through the library's constants.
TEST_F(SettingTest, ErrorTextsAreExactlyTheOnesCallersCompare) {
  const std::string file = Private();
  setting_.SaveSetting(file, "", "K", "V");
  EXPECT_EQ(setting_.sError(), "Missing KeySection");
  setting_.SaveSetting(file, "S", "", "V");
  EXPECT_EQ(setting_.sError(), "Missing KeyName");
  setting_.GetSetting("", "S", "K");
  EXPECT_EQ(setting_.sError(), "Full Path to the ini file must be provided.");

  std::string many = "[Many]\nK=" + std::string(2200, 'x') + "\n";
  for (int i = 0; i < 300; ++i) many += "key" + std::to_string(1000 + i) + "=1\n";
  temp_.Write("private.ini", many);
  setting_.GetSetting(file, "Many", "K");
  EXPECT_EQ(setting_.sError(), "Buffer to small to hold requested value.");
  setting_.GetSetting(file, "Many", std::nullopt);
  EXPECT_EQ(setting_.sError(), "Buffer to small to hold all the strings.");
}

TEST_F(SettingTest, GroupDeletesUseTheLastGroupNamed) {
  std::string common;
  ASSERT_EQ(folder_->GetCommonData(common), "");
  temp_.Write(CommonData(".ini"), "[S]\nK=nameless\n");
  setting_.DeleteGroupSetting("S", "K");
  EXPECT_EQ(temp_.Read(CommonData(".ini")), "[S]\n");
  EXPECT_EQ(setting_.GetFullPathGroupInfoIni(), "");

  setting_.SaveGroupSetting("Team", "S", "K", "1");
  setting_.GetGroupSetting("Other", "S", "K");
  EXPECT_EQ(setting_.sGroupName(), "Other");
  EXPECT_EQ(setting_.GetFullPathGroupInfoIni(), temp_.Path(CommonData("Other.ini")));
  setting_.SaveGroupSetting("Team", "S", "J", "2");
  setting_.DeleteGroupSetting("S", "K");
  EXPECT_EQ(temp_.Read(CommonData("Team.ini")), "[S]\nJ=2\n");
}

TEST_F(SettingTest, GroupNamesCannotLeaveTheCommonDataFolder) {
  for (const char* group : {"../Escape", "..", "sub/Team", "a\\b"}) {
    setting_.SaveGroupSetting(group, "S", "K", "V");
    EXPECT_NE(setting_.sError().find("Invalid group name"), std::string::npos) << group;
    EXPECT_EQ(setting_.GetGroupSetting(group, "S", "K", "def"), "");
    EXPECT_NE(setting_.sError(), "");
    setting_.DeleteGroupKeySection("S");
    EXPECT_NE(setting_.sError(), "");
    EXPECT_EQ(setting_.GetFullPathGroupInfoIni(), "");
  }
  EXPECT_FALSE(fs::exists(temp_.Path(Root(KnownFolders::kCommonAppData) + "/Escape.ini")));
}

TEST_F(SettingTest, ACommonDataFolderThatCannotBeMadeFailsEveryKindButPrivate) {
  temp_.Write("blocker", "x");
  mervane_test::ScopedEnvironment blocked(KnownFolders::OverrideVariable(KnownFolders::kCommonAppData),
                                          temp_.Path("blocker/common"));
  for (const Kind& kind : Kinds(Private())) {
    SCOPED_TRACE(kind.name);
    kind.save(setting_, "S", "K", "V");
    const bool isPrivate = std::string(kind.name) == "Private";
    EXPECT_EQ(setting_.sError().empty(), isPrivate) << setting_.sError();
    EXPECT_EQ(kind.get(setting_, "S", "K"), isPrivate ? "V" : "");
    if (!isPrivate) {
      EXPECT_NE(setting_.sError().find(temp_.Path("blocker/common")), std::string::npos);
    }
  }
  EXPECT_FALSE(fs::exists(temp_.Path("app/Mervane.ini")));
  EXPECT_EQ(setting_.GetFullPathAppInfoIni(), "");
}

TEST_F(SettingTest, FilesWithoutAFolderAreRefused) {
  folder_->ClassInitialize("Mervane", "", "");
  setting_.SaveProgramSetting("S", "K", "V");
  EXPECT_NE(setting_.sError().find("application folder"), std::string::npos);
  setting_.SaveLocalSetting("S", "K", "V");
  EXPECT_NE(setting_.sError().find("company name"), std::string::npos);
  EXPECT_EQ(setting_.GetFullPathCompanyInfoIni(), "");
  EXPECT_EQ(setting_.GetFullPathAppInfoIni(), "");

  Setting orphan;
  EXPECT_EQ(orphan.GetLocalSetting("S", "K", "def"), "");
  EXPECT_NE(orphan.sError(), "");
  EXPECT_EQ(orphan.oFolder(), nullptr);
}

TEST_F(SettingTest, WritesDoNotCreateTheProgramFolderAndReportTheFileWithTheSystemText) {
  folder_->ClassInitialize("Mervane", temp_.Path("missing/app"));
  setting_.SaveProgramSetting("S", "K", "V");
  EXPECT_EQ(setting_.sError(), temp_.Path("missing/app") + "/Mervane.ini: No such file or directory");
  EXPECT_FALSE(fs::exists(temp_.Path("missing")));
  setting_.SaveSetting(Private(), "S", "K", "one\ntwo");
  EXPECT_NE(setting_.sError(), "");
  EXPECT_FALSE(fs::exists(Private()));
}

TEST_F(SettingTest, PathsAndVersion) {
  EXPECT_EQ(setting_.GetFullPathCompanyInfoIni(), temp_.Path(CommonData("Kravenor.ini")));
  EXPECT_EQ(setting_.sVersion(), "V1.00");
  EXPECT_EQ(setting_.oFolder(), folder_);
  EXPECT_EQ(&setting_.oSetting(), &setting_);
}

}  // namespace
}  // namespace KVNSettings
