#include "diagnostics/text_routines.h"

#include <gtest/gtest.h>

#include "diagnostics/error_type.h"
#include "diagnostics/log_timestamp.h"
#include "diagnostics/object_tree.h"
#include "log_test_support.h"

namespace KVNDebugDLL {
namespace {

struct FixWidthCase {
  std::string text;
  int width, lead, trail, max;
  std::string expected;
};

TEST(FixWidth, PadsCutsAndLimitsToTheMaximum) {
  const std::vector<FixWidthCase> cases{
      {"abc", 5, 1, 1, 80, " abc   "},
      {"abcdefg", 5, 0, 1, 80, "abcde "},
      {"Nr", 10, 7, 0, 10, "       Nr "},
      {"Number", 20, 2, 0, 20, "  Number            "},
      {"Error", 8, 0, 0, 8, "Error   "},
      {"Category9", 8, 0, 0, 8, "Category"},
      {"", 6, 2, 0, 80, "        "},
      {"x", 3, 0, 0, 1, "x  "},                           // the maximum is never below the width
      {"\xC3\xA9t\xC3\xA9s", 2, 0, 1, 80, "\xC3\xA9t "},  // widths count characters, not bytes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FixWidth(c.text, c.width, c.lead, c.trail, c.max), c.expected) << c.text;
  }
}

TEST(TextRoutines, AddBackslashEndsTheFolderWithOneSeparator) {
  EXPECT_EQ(AddBackslash("/var/log"), "/var/log/");
  EXPECT_EQ(AddBackslash("/var/log/"), "/var/log/");
  EXPECT_EQ(AddBackslash("/var/log  "), "/var/log/");
  EXPECT_EQ(AddBackslash(""), "/");
}

TEST(TextRoutines, CheckDirectoryNamesAMissingPath) {
  diagnostics_test::TempFolder folder;
  EXPECT_EQ(CheckDirectory(folder.Path()), "");
  EXPECT_EQ(CheckDirectory(folder.Path() + "/missing"),
            "Pathname, " + folder.Path() + "/missing, is not found.");
}

TEST(TextRoutines, InternalErrorTextKeepsTheFirstFailure) {
  const Error failure(75, "x", "Path/File access error");
  EXPECT_EQ(InternalErrorText("LogData", "", failure), "LogData(Error 75): \r\nPath/File access error");
  EXPECT_EQ(InternalErrorText("LogData", "earlier", failure), "earlier");
}

TEST(TextRoutines, ClassKeyHasAtLeastFourDigits) {
  EXPECT_EQ(ClassKey(7), "0007");
  EXPECT_EQ(ClassKey(12345), "12345");
  EXPECT_EQ(ClassKey(-1), "-0001");
}

TEST(ErrorType, NamesTheClassOfEveryNumber) {
  const std::vector<std::pair<std::int32_t, std::string>> cases{
      {0, "User defined "},
      {11, "General run-time"},
      {53, "File System (disk, directory or file) access"},
      {70, "Network "},
      {91, "Non-initialzed object or variant"},
      {337, "Form, control, property or object value"},
      {426, "Form or MDI child form"},
      {457, "ODBC"},
      {520, "Clipboard access or format"},
      {3006, "ODBC Network"},
      {3454, "Data Access"},
      {3464, "User defined "},
      {3626, "Replication"},
      {32001, "Grid control"},
      {32767, "Custom Control or user defined"},
      {40516, "Remote Data Control (RDC)"},
      {-2147220904, "Remote OLE Automation"},
  };
  for (const auto& [number, type] : cases) EXPECT_EQ(ErrorTypeText(number), type) << number;
}

TEST(ErrorType, UserErrorTestAcceptsCodesAbove512Only) {
  EXPECT_EQ(UserErrorNumber(600), -2147220904);
  EXPECT_TRUE(PassesUserErrorTest(UserErrorNumber(513)));
  EXPECT_TRUE(PassesUserErrorTest(UserErrorNumber(1000)));
  EXPECT_FALSE(PassesUserErrorTest(UserErrorNumber(512)));
  EXPECT_FALSE(PassesUserErrorTest(11));
  EXPECT_FALSE(PassesUserErrorTest(0));
}

TEST(LogTimestamp, WritesDayMonthYearTimeAndHundredths) {
  EXPECT_EQ(LogTimestamp(diagnostics_test::FixedTime()), diagnostics_test::kFixedStamp);
  using namespace std::chrono;
  // Hundredths are cut, so 09.996 stays in second 09.
  const LogTime late =
      local_days{year{2026} / 12 / 31} + hours{23} + minutes{59} + seconds{9} + milliseconds{996};
  EXPECT_EQ(LogTimestamp(late), "31-Dec-2026 23:59:09.99 ");
}

}  // namespace
}  // namespace KVNDebugDLL
