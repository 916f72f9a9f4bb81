#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "diagnostics/application.h"
#include "diagnostics/log_place.h"
#include "log_test_support.h"
#include "settings/folder.h"
#include "settings/setting.h"

namespace KVNDebugDLL {
namespace {

using diagnostics_test::kFixedStamp;
using diagnostics_test::ReadLines;

// A program folder with its INI file and a common application data folder of its own.
class LogSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(temp.File("app"));
    setenv("MERVANE_COMMON_APPDATA_DIR", temp.File("common").c_str(), 1);
    auto folder = std::make_shared<KVNSettings::Folder>();
    folder->ClassInitialize("Mervane", temp.File("app"));
    setting->ClassInitialize(folder);
  }
  void TearDown() override { unsetenv("MERVANE_COMMON_APPDATA_DIR"); }

  void Set(const std::string& key, const std::string& value) {
    setting->SaveProgramSetting("Log Settings", key, value);
  }
  std::string DefaultFolder() const { return temp.File("common") + "/Kravenor/Mervane/"; }
  std::string DefaultLog() const { return DefaultFolder() + "Mervane.log"; }

  std::unique_ptr<Application> Initialised() {
    auto debug = std::make_unique<Application>();
    debug->SetLogClock(diagnostics_test::FixedTime);
    EXPECT_EQ(debug->ClassInitialize(setting), "");
    return debug;
  }

  // One line in each category the library writes.
  static void WriteEveryCategory(Application& debug) {
    debug.LogMsg("Error", "e");
    debug.AddWarning(0, 600, "w");
    debug.LogClassTerm(debug.LogClassInit("Main"));
  }

  diagnostics_test::TempFolder temp;
  std::shared_ptr<KVNSettings::Setting> setting = std::make_shared<KVNSettings::Setting>();
};

TEST_F(LogSettings, WithoutTheSectionLoggingIsOffInTheDefaultPlace) {
  auto debug = Initialised();
  EXPECT_FALSE(debug->bLogging());
  EXPECT_EQ(debug->sLogDirectory(), DefaultFolder());
  EXPECT_EQ(debug->sLogFileName(), "Mervane.log");
  EXPECT_EQ(debug->oSetting(), setting);
  EXPECT_FALSE(debug->IsWarning());
}

TEST_F(LogSettings, WithoutASettingObjectTheTextNamesTheMissingObject) {
  Application debug;
  EXPECT_EQ(debug.ClassInitialize(nullptr),
            "Error: 91\r\nDescription: Object variable or With block variable not set");
}

TEST_F(LogSettings, EnableTakesTheAutomationBooleanConversion) {
  const std::vector<std::pair<std::string, bool>> cases{{"True", true},  {"tRUE", true}, {"1", true},
                                                        {"-1", true},    {"0", false},   {"false", false},
                                                        {"maybe", false}};
  for (const auto& [value, expected] : cases) {
    Set("Enable", value);
    EXPECT_EQ(Initialised()->bLogging(), expected) << value;
  }
}

TEST_F(LogSettings, CategoryKeyOverridesEnableInAnyCase) {
  Set("LogError", "true");
  WriteEveryCategory(*Initialised());
  EXPECT_EQ(ReadLines(DefaultLog()), std::vector<std::string>{std::string(kFixedStamp) + "Error   : e"});
}

TEST_F(LogSettings, CategorySwitchedOffWhileEnableIsOn) {
  Set("Enable", "True");
  Set("LogObjTree", "FALSE");
  Set("LogWarning0", "yes");  // neither TRUE nor FALSE: follows Enable
  WriteEveryCategory(*Initialised());
  EXPECT_EQ(ReadLines(DefaultLog()), (std::vector<std::string>{std::string(kFixedStamp) + "Error   : e",
                                                               std::string(kFixedStamp) + "Warning0: w"}));
}

TEST_F(LogSettings, StartupClearingEmptiesTheFileOnceBeforeTheFirstLine) {
  Set("Enable", "True");
  std::filesystem::create_directories(DefaultFolder());
  {
    std::ofstream old(DefaultLog(), std::ios::binary);
    old << "from an earlier run\r\n";
  }
  auto first = Initialised();
  first->LogMsg("Info", "one");
  first->LogMsg("Info", "two");
  // A second diagnostics object on the same file keeps what the first wrote.
  auto second = Initialised();
  second->LogMsg("Info", "three");
  const std::string stamp(kFixedStamp);
  EXPECT_EQ(ReadLines(DefaultLog()),
            (std::vector<std::string>{stamp + "Info    : one", stamp + "Info    : two",
                                      stamp + "Info    : three"}));
}

TEST_F(LogSettings, ConfiguredFolderAndFileNameAreUsed) {
  std::filesystem::create_directories(temp.File("logs"));
  Set("Enable", "True");
  Set("ClearLogOnStartup", "False");
  Set("LogDir", temp.File("logs"));
  Set("LogFileName", "trace.txt");
  auto debug = Initialised();
  debug->LogInfo("started");
  EXPECT_EQ(ReadLines(temp.File("logs") + "/trace.txt"),
            std::vector<std::string>{std::string(kFixedStamp) + "< started >"});
  EXPECT_FALSE(debug->IsWarning());
}

TEST_F(LogSettings, MissingFolderFallsBackToTheDefaultWithAWarning) {
  Set("Enable", "True");
  Set("LogDir", temp.File("missing"));
  auto debug = Initialised();
  EXPECT_EQ(debug->sLogDirectory(), DefaultFolder());
  std::string warning;
  ASSERT_TRUE(debug->GetWarning(0, kLogFolderWarning, warning));
  EXPECT_EQ(warning, "The log folder '" + temp.File("missing") +
                         "' of the settings does not exist; the log is written to '" + DefaultFolder() +
                         "'.");
  EXPECT_EQ(ReadLines(DefaultLog()),
            std::vector<std::string>{std::string(kFixedStamp) + "Warning0: " + warning});
  EXPECT_FALSE(std::filesystem::exists(temp.File("missing")));
}

TEST_F(LogSettings, FileNameThatLeavesTheFolderFallsBackWithAWarning) {
  for (const std::string name : {"../escape.log", "sub/x.log", "..", "a\\b.log"}) {
    Set("LogFileName", name);
    auto debug = Initialised();
    EXPECT_EQ(debug->sLogFileName(), "Mervane.log") << name;
    std::string warning;
    ASSERT_TRUE(debug->GetWarning(0, kLogFileNameWarning, warning)) << name;
    EXPECT_EQ(warning,
              "The log file name '" + name +
                  "' of the settings is not a plain file name; the log is written to 'Mervane.log'.");
  }
}

}  // namespace
}  // namespace KVNDebugDLL
