// Linked into every test program: before the first test, every folder the libraries may write
// to (the system's own folder variables and the XDG bases) is moved into one fresh temporary
// folder, removed again after the last test, so that no test writes under the real home folder.
// Tests that need a folder of their own still set the variable themselves.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>

namespace mervane_test {
namespace {

constexpr std::array kFolderVariables{
    "MERVANE_PERSONAL_DIR",
    "MERVANE_USER_APPDATA_DIR",
    "MERVANE_LOCAL_APPDATA_DIR",
    "MERVANE_COMMON_APPDATA_DIR",
    "MERVANE_PROGRAM_FILES_DIR",
    "XDG_CONFIG_HOME",
    "XDG_DATA_HOME",
    "XDG_CACHE_HOME",
    "XDG_STATE_HOME",
    "XDG_DOCUMENTS_DIR",
};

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
