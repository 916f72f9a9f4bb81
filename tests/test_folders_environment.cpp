// Linked into every test program: before the first test, every folder the libraries may write
// to (the system's own folder variables and the XDG bases) is moved into one fresh temporary
// folder, removed again after the last test, so that no test writes under the real home folder.
// Tests that need a folder of their own still set the variable themselves.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/test_folder_variables.h"

namespace mervane_test {
namespace {

constexpr const char* kLocalAppDataVariable = "MERVANE_LOCAL_APPDATA_DIR";

// The folder every variable is moved into.
std::filesystem::path& Root() {
  static std::filesystem::path root;
  return root;
}

class TestFoldersEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "mervane-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a temporary folder from " << pattern;
    Root() = pattern;
    for (const char* variable : kFolderVariables) {
      ASSERT_EQ(setenv(variable, (Root() / variable).c_str(), 1), 0) << variable;
    }
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(Root(), ignored);
  }
};

// The user's local application data keeps what the program owes an instrument by its serial
// number, and every simulated instrument has the same one: each test starts without those files,
// so that nothing one test left owed is given back in the next.
class NothingOwed : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& /*test*/) override {
    if (Root().empty()) return;
    std::error_code ignored;
    std::vector<std::filesystem::path> owed;
    for (std::filesystem::recursive_directory_iterator entry(Root() / kLocalAppDataVariable, ignored), end;
         entry != end; entry.increment(ignored)) {
      if (entry->path().filename() == kOwedFolder) owed.push_back(entry->path());
    }
    for (const auto& folder : owed) std::filesystem::remove_all(folder, ignored);
  }

 private:
  static constexpr const char* kOwedFolder = "Owed fluidsets";
};

// gtest takes ownership of the environment and the listener.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestFoldersEnvironment);
[[maybe_unused]] const bool kNothingOwed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new NothingOwed);
  return true;
}();

}  // namespace
}  // namespace mervane_test
