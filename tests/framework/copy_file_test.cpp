#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "automation/bindings.h"
#include "automation/scripted_prompter.h"
#include "framework/cls_file_handling.h"
#include "framework/registry_file.h"
#include "framework/version_install.h"
#include "tests/platform/temp_folder.h"

namespace framework {
namespace {

using automation::PromptAnswer;

constexpr const char* kSharedDLLs = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// Puts an install routine in place for the test and records the calls made to it.
class ScriptedInstall {
 public:
  explicit ScriptedInstall(std::vector<std::uint32_t> results) : results_(std::move(results)) {
    CurrentInstallRoutine() = [this](const InstallCall& call, std::string& sTempFile) {
      flags.push_back(call.uFlags);
      const std::uint32_t result = results_.empty() ? 0 : results_.front();
      if (!results_.empty()) results_.erase(results_.begin());
      if ((result & install::kTempFile) != 0) sTempFile = sLeftTemp;
      return result;
    };
  }
  ~ScriptedInstall() { CurrentInstallRoutine() = &VerInstallFile; }
  ScriptedInstall(const ScriptedInstall&) = delete;
  ScriptedInstall& operator=(const ScriptedInstall&) = delete;

  std::vector<std::uint32_t> flags;
  std::string sLeftTemp;

 private:
  std::vector<std::uint32_t> results_;
};

class CopyFileTest : public ::testing::Test {
 protected:
  CopyFileTest() { temp_.Write("source/driver.so", "Version=2.1.0.0\nnew\n"); }

  bool Copy(bool fShared = true, bool bForceCopy = false) {
    return files_.CopyFile(temp_.Path("source"), temp_.Path("dest/lib"), "driver.so", "driver.so", fShared,
                           false, bForceCopy);
  }
  std::string Installed() const { return temp_.Read("dest/lib/driver.so"); }
  RegistryFile::Value Count() const {
    return RegistryFile::Read(kSharedDLLs, temp_.Path("dest/lib/driver.so"));
  }

  mervane_test::TempFolder temp_;
  std::shared_ptr<automation::ScriptedPrompter> prompter_ = std::make_shared<automation::ScriptedPrompter>();
  automation::ScopedBinding<automation::Prompter> binding_{prompter_};
  clsFileHandling files_{"Mervane"};
};

TEST_F(CopyFileTest, InstallsAndCountsASharedFile) {
  for (std::uint32_t count = 1; count <= 3; ++count) {
    ASSERT_TRUE(Copy());
    EXPECT_EQ(Installed(), "Version=2.1.0.0\nnew\n");
    EXPECT_EQ(Count().type, RegistryFile::Type::kDword);
    EXPECT_EQ(Count().uNumber, count);
  }
  EXPECT_TRUE(prompter_->Shown().empty());
  // Nothing is left beside the file.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp_.Path("dest/lib")))
    ++files;
  EXPECT_EQ(files, 1U);
}

TEST_F(CopyFileTest, CountsAFileThatWasThereAsAlreadyUsedOnce) {
  temp_.Write("dest/lib/driver.so", "old\n");
  ASSERT_TRUE(Copy());
  EXPECT_EQ(Count().uNumber, 2U);
}

TEST_F(CopyFileTest, LeavesTheRegistryAloneForAPrivateFile) {
  ASSERT_TRUE(Copy(false));
  EXPECT_EQ(Installed(), "Version=2.1.0.0\nnew\n");
  EXPECT_EQ(Count().type, RegistryFile::Type::kNone);
}

TEST_F(CopyFileTest, KeepsANewerVersionUnlessForced) {
  struct Case {
    const char* sDest;
    bool bForce;
    const char* sAfter;
  };
  const Case cases[] = {
      {"Version=2.3.0.0\nnewer\n", false, "Version=2.3.0.0\nnewer\n"},
      {"Version=2.3.0.0\nnewer\n", true, "Version=2.1.0.0\nnew\n"},
      {"Version=2.0.9.0\nolder\n", false, "Version=2.1.0.0\nnew\n"},
      {"no version\n", false, "Version=2.1.0.0\nnew\n"},
  };
  for (const auto& c : cases) {
    temp_.Write("dest/lib/driver.so", c.sDest);
    EXPECT_TRUE(Copy(true, c.bForce)) << c.sDest;
    EXPECT_EQ(Installed(), c.sAfter) << c.sDest << c.bForce;
  }
  // An up-to-date file counts as installed.
  EXPECT_EQ(Count().uNumber, 5U);
}

TEST_F(CopyFileTest, RetriesForcedOnADifferentKindOfFile) {
  ScriptedInstall install({install::kDifferentLanguage, 0});
  EXPECT_TRUE(Copy(false));
  EXPECT_EQ(install.flags, (std::vector<std::uint32_t>{0, install::kForceInstall}));
  EXPECT_TRUE(prompter_->Shown().empty());
  // The destination was made empty before the first install call.
  EXPECT_EQ(Installed(), "");
}

TEST_F(CopyFileTest, AsksWhileTheInstallMayPass) {
  struct Case {
    const char* sWhat;
    std::vector<std::uint32_t> results;
    std::vector<PromptAnswer> answers;
    bool bNoUserInput;
    bool bResult;
    std::size_t lCalls;
    std::size_t lPrompts;
  };
  const Case cases[] = {
      {"retry, then it passes", {install::kFileInUse, 0}, {PromptAnswer::Retry}, false, true, 2, 1},
      {"abort", {install::kFileInUse}, {PromptAnswer::Abort}, false, false, 1, 1},
      {"no user input counts as abort", {install::kFileInUse}, {PromptAnswer::Retry}, true, false, 1, 1},
      {"ignore, confirmed",
       {install::kFileInUse},
       {PromptAnswer::Ignore, PromptAnswer::Yes},
       false,
       false,
       1,
       2},
      {"ignore, not confirmed, then retry",
       {install::kFileInUse, install::kFileInUse, 0},
       {PromptAnswer::Ignore, PromptAnswer::No, PromptAnswer::Retry},
       false,
       true,
       3,
       3},
  };
  for (const auto& c : cases) {
    ScriptedInstall install(c.results);
    auto prompter = std::make_shared<automation::ScriptedPrompter>();
    automation::ScopedBinding<automation::Prompter> binding(prompter);
    for (const auto answer : c.answers) prompter->Queue(answer);
    clsFileHandling files("Mervane");
    files.bbNoUserInput(c.bNoUserInput);
    EXPECT_EQ(
        files.CopyFile(temp_.Path("source"), temp_.Path("dest"), "driver.so", "driver.so", false, false),
        c.bResult)
        << c.sWhat;
    EXPECT_EQ(install.flags.size(), c.lCalls) << c.sWhat;
    ASSERT_EQ(prompter->Shown().size(), c.lPrompts) << c.sWhat;
    EXPECT_EQ(prompter->Shown().front().title, "Mervane") << c.sWhat;
    EXPECT_EQ(prompter->Shown().front().text, temp_.Path("dest/driver.so") + "\r\n\r\n") << c.sWhat;
  }
}

TEST_F(CopyFileTest, AConfirmedIgnoreSkipsLaterFilesWithoutAsking) {
  ScriptedInstall install({install::kSharingViolation, install::kSharingViolation});
  prompter_->Queue(PromptAnswer::Ignore);
  prompter_->Queue(PromptAnswer::Yes);
  prompter_->Queue(PromptAnswer::Ignore);
  EXPECT_FALSE(Copy());
  EXPECT_FALSE(Copy());
  EXPECT_EQ(prompter_->Shown().size(), 3U);
  EXPECT_EQ(prompter_->Shown()[1].style,
            automation::msgbox::kYesNo | automation::msgbox::kQuestion | automation::msgbox::kDefaultButton2);
  EXPECT_EQ(Count().type, RegistryFile::Type::kNone);
}

TEST_F(CopyFileTest, AFailureIsReportedAndItsTemporaryFileRemoved) {
  ScriptedInstall install({install::kTempFile | install::kCannotRename});
  install.sLeftTemp = temp_.Path("dest/lib/VER1.TMP");
  temp_.Write("dest/lib/VER1.TMP", "left");
  EXPECT_FALSE(Copy());
  ASSERT_EQ(prompter_->Shown().size(), 1U);
  EXPECT_EQ(prompter_->Shown().front().title, "Routine: CopyFile");
  EXPECT_FALSE(std::filesystem::exists(install.sLeftTemp));
  EXPECT_EQ(Count().type, RegistryFile::Type::kNone);
}

TEST_F(CopyFileTest, ReadsACountKeptAsTextOrBytes) {
  struct Case {
    const char* sStored;
    std::uint32_t uCount;
  };
  const Case cases[] = {{"4", 5}, {" 1 2.5x", 13}, {"&H10", 17}, {"none", 1}, {"hex:07,00,00,00", 8}};
  for (const auto& c : cases) {
    temp_.Write("dest/lib/driver.so", "");
    std::filesystem::create_directories(std::filesystem::path(RegistryFile::Path()).parent_path());
    std::ofstream(RegistryFile::Path()) << "[" << kSharedDLLs << "]\n"
                                        << temp_.Path("dest/lib/driver.so") << "=" << c.sStored << "\n";
    ASSERT_TRUE(Copy());
    EXPECT_EQ(Count().uNumber, c.uCount) << c.sStored;
  }
}

}  // namespace
}  // namespace framework
