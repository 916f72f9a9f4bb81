#include <gtest/gtest.h>

#include <regex>

#include "diagnostics/application.h"
#include "diagnostics/cls_err_log.h"
#include "log_test_support.h"

namespace KVNDebugDLL {
namespace {

using diagnostics_test::kFixedStamp;
using diagnostics_test::ReadLines;

class LogWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    writer.sDirectory(folder.Path());
    writer.sFileName("Mervane.log");
    writer.SetClock(diagnostics_test::FixedTime);
  }
  std::vector<std::string> Log() const { return ReadLines(folder.File("Mervane.log")); }

  diagnostics_test::TempFolder folder;
  clsErrLog writer;
};

TEST_F(LogWriter, CategoryIsPaddedOrCutToEightCharacters) {
  EXPECT_EQ(writer.LogMsg("Error", "one"), "");
  writer.LogMsg("Information", "two");
  writer.LogMsg("SQL", "");
  const std::string stamp(kFixedStamp);
  EXPECT_EQ(Log(), (std::vector<std::string>{stamp + "Error   : one", stamp + "Informat: two",
                                             stamp + "SQL     : "}));
}

TEST_F(LogWriter, InfoAndUserSaidLines) {
  writer.LogInfo("Mervane V1.00 started");
  EXPECT_EQ(writer.UserSaid(""), "");
  writer.UserSaid("It hangs");
  EXPECT_EQ(Log(), (std::vector<std::string>{std::string(kFixedStamp) + "< Mervane V1.00 started >", "",
                                             "User Said:", "It hangs"}));
}

TEST_F(LogWriter, EmptyFileNameWritesToTheDefaultFile) {
  writer.sFileName("");
  writer.LogInfo("x");
  EXPECT_EQ(ReadLines(folder.File("KVNDebug.txt")).size(), 1u);
  EXPECT_EQ(writer.sFileName(), "KVNDebug.txt");
  EXPECT_EQ(writer.sDirectory(), folder.Path() + "/");
}

TEST_F(LogWriter, MissingFolderIsReportedAndNotCreated) {
  writer.sDirectory("");
  EXPECT_EQ(writer.LogMsg("Error", "x"), "Log directory is not set.");
  const std::string missing = folder.Path() + "/none";
  writer.sDirectory(missing);
  EXPECT_EQ(writer.LogMsg("Error", "x"), "Pathname, " + missing + ", is not found.");
  EXPECT_EQ(writer.ClearLog(), "Pathname, " + missing + ", is not found.");
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(LogWriter, FileThatCannotBeWrittenGivesTheInternalFailureText) {
  std::filesystem::create_directory(folder.File("Mervane.log"));
  EXPECT_EQ(writer.LogMsg("Error", "x"),
            "LogData(Error 75): \r\nPath/File access error: " + folder.Path() + "/Mervane.log");
}

TEST_F(LogWriter, StartupClearingEmptiesAFileOncePerProcess) {
  writer.LogMsg("Error", "before start");
  clsErrLog second;
  second.sDirectory(folder.Path());
  second.sFileName("Mervane.log");
  // This process already wrote the file, so a later start-up clearing keeps it.
  EXPECT_EQ(second.ClearLogOnStartup(), "");
  EXPECT_EQ(Log().size(), 1u);
  EXPECT_EQ(second.ClearLog(), "");
  EXPECT_TRUE(Log().empty());
}

TEST(LogFile, StartupClearingRunsForAFileNotYetUsed) {
  diagnostics_test::TempFolder folder;
  {
    std::ofstream old(folder.File("Old.log"), std::ios::binary);
    old << "from an earlier run\r\n";
  }
  clsErrLog writer;
  writer.sDirectory(folder.Path());
  writer.sFileName("Old.log");
  EXPECT_EQ(writer.ClearLogOnStartup(), "");
  EXPECT_TRUE(ReadLines(folder.File("Old.log")).empty());
}

TEST(LogFile, SystemClockLineMatchesTheTimestampFormat) {
  diagnostics_test::TempFolder folder;
  clsErrLog writer;
  writer.sDirectory(folder.Path());
  writer.LogMsg("Info", "now");
  const std::vector<std::string> lines = ReadLines(folder.File("KVNDebug.txt"));
  ASSERT_EQ(lines.size(), 1u);
  const std::regex format(
      R"(\d{2}-(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)-\d{4} \d{2}:\d{2}:\d{2}\.\d{2} Info    : now)");
  EXPECT_TRUE(std::regex_match(lines[0], format)) << lines[0];
}

class LogSwitches : public ::testing::Test {
 protected:
  void SetUp() override {
    debug.sLogDirectory(folder.Path());
    debug.SetLogClock(diagnostics_test::FixedTime);
  }
  std::vector<std::string> Log() const { return ReadLines(folder.File("KVNDebug.txt")); }

  diagnostics_test::TempFolder folder;
  Application debug;
};

TEST_F(LogSwitches, CategoryKeepsTheSwitchItHadAtItsFirstUse) {
  debug.LogMsg("Error", "off");
  debug.bLogging(true);
  debug.LogMsg("Error", "still off");
  debug.LogMsg("Info", "on");
  debug.bLogging(false);
  debug.LogMsg("Info", "still on");
  EXPECT_EQ(Log(), (std::vector<std::string>{std::string(kFixedStamp) + "Info    : on",
                                             std::string(kFixedStamp) + "Info    : still on"}));
}

TEST_F(LogSwitches, InfoAndUserSaidFollowTheMasterSwitch) {
  debug.LogInfo("off");
  std::string comment = "off";
  debug.UserSaid(comment);
  debug.bLogging(true);
  debug.LogInfo("on");
  comment = "said";
  debug.UserSaid(comment);
  EXPECT_EQ(Log(), (std::vector<std::string>{std::string(kFixedStamp) + "< on >", "", "User Said:", "said"}));
}

TEST_F(LogSwitches, DirectoryIsPassedToTheWriterOnlyWhenItChanges) {
  debug.sLogDirectory(folder.Path() + "/");
  EXPECT_EQ(debug.sLogDirectory(), folder.Path() + "/");
  debug.sLogFileName("Other.log");
  debug.bLogging(true);
  debug.LogInfo("x");
  EXPECT_EQ(ReadLines(folder.File("Other.log")).size(), 1u);
}

}  // namespace
}  // namespace KVNDebugDLL
