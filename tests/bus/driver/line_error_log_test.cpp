// The line-error log: switched by the settings file of the current folder.
#include "bus/driver/line_error_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/known_folders.h"

namespace talnet32 {
namespace {

class LineErrorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("talnet32-log-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "work");
    std::filesystem::create_directories(root_ / "common");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "work");
    variable_ = platform::KnownFolders::OverrideVariable(platform::KnownFolders::kCommonAppData);
    ::setenv(variable_.c_str(), (root_ / "common").c_str(), 1);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    ::unsetenv(variable_.c_str());
    std::filesystem::remove_all(root_);
  }
  void WriteSettings(const std::string& text) { std::ofstream(root_ / "work" / "Talnet32.ini") << text; }

  std::filesystem::path root_;
  std::filesystem::path previous_;
  std::string variable_;
};

TEST_F(LineErrorLogTest, OffWithoutTheSettingsFileOrWithAnyOtherValue) {
  EXPECT_FALSE(LineErrorLog::PathFromSettings());
  WriteSettings("[log settings]\nenable=yes\n");
  EXPECT_FALSE(LineErrorLog::PathFromSettings());
}

TEST_F(LineErrorLogTest, OnWritesTimeStampedLinesUnderTheCommonData) {
  WriteSettings("[Log Settings]\nEnable=TRUE\n");
  const auto path = LineErrorLog::PathFromSettings();
  ASSERT_TRUE(path);
  EXPECT_EQ(std::filesystem::path(*path), root_ / "common" / "Kravenor" / "talnet32" / "talnet32.txt");
  LineErrorLog::Append(*path, "first");
  LineErrorLog::Append(*path, "second");
  std::stringstream text;
  text << std::ifstream(*path).rdbuf();
  EXPECT_TRUE(
      std::regex_match(text.str(), std::regex(R"(\d\d:\d\d:\d\d\] first\n\d\d:\d\d:\d\d\] second\n)")))
      << text.str();
}

}  // namespace
}  // namespace talnet32
