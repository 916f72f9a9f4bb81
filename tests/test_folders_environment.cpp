// Linked into every test program: before the first test, every folder the libraries may write
// to (the system's own folder variables and the XDG bases) is moved into one fresh temporary
// folder, removed again after the last test, so that no test writes under the real home folder.
// Tests that need a folder of their own still set the variable themselves.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/test_folder_variables.h"

namespace mervane_test {
namespace {

class TestFoldersEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "mervane-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a temporary folder from " << pattern;
    root_ = pattern;
    for (const char* variable : kFolderVariables) {
      ASSERT_EQ(setenv(variable, (root_ / variable).c_str(), 1), 0) << variable;
    }
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

 private:
  std::filesystem::path root_;
};

// gtest takes ownership of the environment.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestFoldersEnvironment);

}  // namespace
}  // namespace mervane_test
