#include <gtest/gtest.h>

#include "diagnostics/application.h"
#include "log_test_support.h"

namespace KVNDebugDLL {
namespace {

using diagnostics_test::kFixedStamp;

TEST(Warnings, NumberOutsideTheRangeRaisesUserError520AndStoresNothing) {
  for (const std::int32_t number : {512, 65536}) {
    Application debug;
    try {
      debug.AddWarning(0, number, "T");
      FAIL() << number;
    } catch (const automation::RuntimeError& raised) {
      EXPECT_EQ(raised.Number(), static_cast<std::int32_t>(0x80040208u));
      EXPECT_EQ(raised.Source(), "KVNDebug");
      EXPECT_EQ(raised.Description(),
                "Warning number (" + std::to_string(number) + ") must be between 513 and 65535.");
    }
    EXPECT_FALSE(debug.IsWarning());
    EXPECT_EQ(debug.GetErrorNumber(), static_cast<std::int32_t>(0x80040208u));
  }
}

TEST(Warnings, BothEndsOfTheRangeAreAccepted) {
  Application debug;
  debug.AddWarning(0, 513, "lowest");
  debug.AddWarning(1, 65535, "highest");
  std::string text;
  EXPECT_TRUE(debug.GetWarning(0, 513, text));
  EXPECT_EQ(text, "lowest");
  EXPECT_TRUE(debug.GetWarning(1, 65535, text));
  EXPECT_EQ(text, "highest");
  EXPECT_EQ(debug.GetErrorNumber(), 0);
}

TEST(Warnings, DuplicateIsStoredOnceButLoggedEachTime) {
  diagnostics_test::TempFolder folder;
  Application debug;
  debug.bLogging(true);
  debug.sLogDirectory(folder.Path());
  debug.SetLogClock(diagnostics_test::FixedTime);
  debug.AddWarning(0, 600, "T");
  debug.AddWarning(0, 600, "T");
  debug.AddWarning(0, 600, "U");
  debug.AddWarning(1, 601, "M");
  std::vector<std::int32_t> levels;
  std::vector<std::int32_t> numbers;
  std::vector<std::string> texts;
  debug.GetWarnings(levels, numbers, texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"T", "U", "M"}));
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{600, 600, 601}));
  EXPECT_EQ(levels, (std::vector<std::int32_t>{0, 0, 1}));
  const std::string stamp(kFixedStamp);
  EXPECT_EQ(diagnostics_test::ReadLines(folder.File("KVNDebug.txt")),
            (std::vector<std::string>{stamp + "Warning0: T", stamp + "Warning0: T", stamp + "Warning0: U",
                                      stamp + "Warning1: M"}));
}

TEST(Warnings, QueriesFindByLevelAndNumber) {
  Application debug;
  EXPECT_FALSE(debug.IsWarning());
  debug.AddWarning(0, 600, "a");
  debug.AddWarning(1, 700, "b");
  EXPECT_TRUE(debug.IsWarning());
  EXPECT_TRUE(debug.IsWarning(1));
  EXPECT_FALSE(debug.IsWarning(2));
  EXPECT_TRUE(debug.IsWarning(-1, 700));
  EXPECT_FALSE(debug.IsWarning(0, 700));
  std::string text = "old";
  EXPECT_TRUE(debug.GetWarning(-1, 700, text));
  EXPECT_EQ(text, "b");
  EXPECT_FALSE(debug.GetWarning(0, 999, text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(debug.GetProcessedWarning(1, -1, text));
  EXPECT_TRUE(debug.GetProcessedWarning(0, 600, text));
  EXPECT_EQ(text, "a");
}

TEST(Warnings, ClearWarningRemovesMatchesAndKeepsTheOrder) {
  Application debug;
  debug.AddWarning(0, 600, "a");
  debug.AddWarning(1, 601, "b");
  debug.AddWarning(0, 602, "c");
  debug.AddWarning(1, 600, "d");
  debug.AddWarning(1, 603, "e");
  debug.ClearWarning(0);
  std::vector<std::int32_t> levels;
  std::vector<std::int32_t> numbers;
  std::vector<std::string> texts;
  debug.GetWarnings(levels, numbers, texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"b", "d", "e"}));
  debug.ClearWarning(-1, 600);
  debug.GetWarnings(levels, numbers, texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"b", "e"}));
  debug.ClearWarning();
  EXPECT_FALSE(debug.IsWarning());
}

TEST(Warnings, ClearWarningTextRemovesOnlyThatWarning) {
  Application debug;
  debug.AddWarning(0, 601, "first fluid");
  debug.AddWarning(0, 601, "second fluid");
  debug.AddWarning(1, 601, "second fluid");
  debug.ClearWarningText(0, 601, "second fluid");
  std::vector<std::int32_t> levels;
  std::vector<std::int32_t> numbers;
  std::vector<std::string> texts;
  debug.GetWarnings(levels, numbers, texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"first fluid", "second fluid"}));
  EXPECT_EQ(levels, (std::vector<std::int32_t>{0, 1}));
}

TEST(Warnings, EmptyListCopiesAsOnePlaceholderThatAddsNothing) {
  Application debug;
  std::vector<std::int32_t> levels{9, 9};
  std::vector<std::int32_t> numbers{9};
  std::vector<std::string> texts;
  debug.GetWarnings(levels, numbers, texts);
  EXPECT_EQ(levels, std::vector<std::int32_t>{0});
  EXPECT_EQ(numbers, std::vector<std::int32_t>{0});
  EXPECT_EQ(texts, std::vector<std::string>{""});
  Application other;
  other.AddWarnings(levels, numbers, texts);
  EXPECT_FALSE(other.IsWarning());
}

TEST(Warnings, AddWarningsStoresUntilABadNumber) {
  Application debug;
  EXPECT_THROW(debug.AddWarnings({0, 1, 0}, {600, 601, 3}, {"a", "b", "c"}), automation::RuntimeError);
  EXPECT_TRUE(debug.IsWarning(-1, 600));
  EXPECT_TRUE(debug.IsWarning(-1, 601));
  EXPECT_EQ(debug.GetErrorNumber(), static_cast<std::int32_t>(0x80040208u));
  // Arrays shorter than the numbers are refused before anything is stored.
  Application other;
  EXPECT_THROW(other.AddWarnings({0}, {600, 601}, {"a", "b"}), automation::RuntimeError);
  EXPECT_FALSE(other.IsWarning());
}

TEST(Warnings, ProcessedWarningsOfOneLevel) {
  Application debug;
  debug.AddWarning(0, 600, "a");
  debug.AddWarning(1, 601, "b");
  debug.AddWarning(0, 602, "c");
  std::vector<std::int32_t> numbers;
  std::vector<std::string> texts;
  EXPECT_TRUE(debug.GetProcessedWarnings(1, numbers, texts));
  EXPECT_EQ(numbers, std::vector<std::int32_t>{601});
  EXPECT_EQ(texts, std::vector<std::string>{"b"});
  EXPECT_FALSE(debug.GetProcessedWarnings(2, numbers, texts));
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{0, 0, 0}));
  EXPECT_EQ(texts, (std::vector<std::string>{"", "", ""}));
}

}  // namespace
}  // namespace KVNDebugDLL
