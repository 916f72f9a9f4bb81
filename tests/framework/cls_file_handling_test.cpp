#include "framework/cls_file_handling.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "automation/bindings.h"
#include "automation/runtime_error.h"
#include "automation/scripted_prompter.h"
#include "tests/platform/temp_folder.h"

namespace framework {
namespace {

using automation::PromptAnswer;

class FileHandlingTest : public ::testing::Test {
 protected:
  static std::string WorkingDirectory() { return std::filesystem::current_path().string(); }

  mervane_test::TempFolder temp_;
  std::shared_ptr<automation::ScriptedPrompter> prompter_ = std::make_shared<automation::ScriptedPrompter>();
  automation::ScopedBinding<automation::Prompter> binding_{prompter_};
  clsFileHandling files_;
};

TEST_F(FileHandlingTest, PathTexts) {
  struct {
    std::string sIn;
    std::string sAdded;
    std::string sRemoved;
  } const separators[] = {
      {"", "/", ""},         {"/data", "/data/", "/data"}, {"C:\\data\\", "C:\\data\\", "C:\\data"},
      {"a/  ", "a/  ", "a"}, {"  a b  ", "  a b/", "a b"}, {"a\\\\", "a\\\\", "a\\"},
  };
  for (const auto& c : separators) {
    std::string sPath = c.sIn;
    EXPECT_EQ(clsFileHandling::AddDirSep(sPath), c.sAdded) << c.sIn;
    EXPECT_EQ(sPath, c.sAdded) << c.sIn;
    sPath = c.sIn;
    clsFileHandling::RemoveDirSep(sPath);
    EXPECT_EQ(sPath, c.sRemoved) << c.sIn;
  }
  struct {
    const char* sPath;
    const char* sExtension;
    const char* sName;
  } const names[] = {
      {"archive.tar.gz", "gz", "archive.tar.gz"},
      {"/data/dir.d/name", "", "name"},
      {"C:name.", "", "name."},
      {"C:\\db\\KVNModel.mdb", "mdb", "KVNModel.mdb"},
      {"", "", ""},
      {"/data/", "", ""},
  };
  for (const auto& c : names) {
    EXPECT_EQ(clsFileHandling::GetFileExtension(c.sPath), c.sExtension) << c.sPath;
    EXPECT_EQ(clsFileHandling::GetFileName(c.sPath), c.sName) << c.sPath;
  }
  EXPECT_EQ(clsFileHandling::StripTerminator(std::string("abc\0def", 7)), "abc");
  EXPECT_EQ(clsFileHandling::StripTerminator("abc"), "abc");
}

TEST_F(FileHandlingTest, FilesAndFoldersExist) {
  temp_.Write("file.txt", "x");
  std::filesystem::create_directories(temp_.Path("empty"));
  EXPECT_EQ(clsFileHandling::FileExists(temp_.Path("file.txt")), -1);
  EXPECT_EQ(clsFileHandling::FileExists(" \"" + temp_.Path("file.txt") + "\" "), -1);
  EXPECT_EQ(clsFileHandling::FileExists(temp_.Path("empty")), 0);
  EXPECT_EQ(clsFileHandling::FileExists(temp_.Path("empty") + "\\"), 0);
  EXPECT_EQ(clsFileHandling::FileExists(temp_.Path("missing.txt")), 0);
  EXPECT_EQ(clsFileHandling::DirExists(temp_.Path("empty")), -1);
  EXPECT_EQ(clsFileHandling::DirExists(temp_.Path("missing")), 0);
  EXPECT_EQ(clsFileHandling::DirExists(temp_.Path("file.txt")), 0);
  EXPECT_EQ(clsFileHandling::GetLongPathName(temp_.Path("file.txt")), temp_.Path("file.txt"));
  EXPECT_EQ(clsFileHandling::GetShortPathName(temp_.Path("empty")), temp_.Path("empty"));
  try {
    (void)clsFileHandling::GetLongPathName(temp_.Path("missing.txt"));
    ADD_FAILURE() << "no error for a missing path";
  } catch (const automation::RuntimeError& failure) {
    EXPECT_EQ(failure.Number(), automation::error::kFileNotFound);
  }
  EXPECT_THROW((void)clsFileHandling::GetShortPathName(temp_.Path("missing")), automation::RuntimeError);
  EXPECT_EQ(clsFileHandling::GetDriveType(2), 3);
  EXPECT_EQ(clsFileHandling::GetDriveType(0), 1);
}

TEST_F(FileHandlingTest, MakePathMakesMissingFoldersWithoutMovingTheWorkingDirectory) {
  const std::string sBefore = WorkingDirectory();
  EXPECT_EQ(clsFileHandling::MakePathAux(temp_.Path("a") + "\\b\\c"), "");
  EXPECT_TRUE(std::filesystem::is_directory(temp_.Path("a/b/c")));
  EXPECT_EQ(WorkingDirectory(), sBefore);

  temp_.Write("file.txt", "x");
  const std::string sBlocked = temp_.Path("file.txt") + "/sub";
  EXPECT_EQ(clsFileHandling::MakePathAux(sBlocked).rfind("Error: ", 0), 0u);
  EXPECT_EQ(WorkingDirectory(), sBefore);

  files_.bbNoUserInput(true);
  EXPECT_FALSE(files_.MakePath(sBlocked));
  EXPECT_TRUE(prompter_->Shown().empty());

  files_.bbNoUserInput(false);
  prompter_->Queue(PromptAnswer::Retry);
  prompter_->Queue(PromptAnswer::Abort);
  EXPECT_FALSE(files_.MakePath(sBlocked));
  ASSERT_EQ(prompter_->Shown().size(), 2u);
  EXPECT_EQ(prompter_->Shown()[0].style, 306);
  EXPECT_EQ(prompter_->Shown()[0].title, "Routine: MakePath");
  EXPECT_EQ(prompter_->Shown()[0].text, "\r\n" + sBlocked);
  prompter_->Queue(PromptAnswer::Cancel);
  EXPECT_FALSE(files_.MakePath(sBlocked, automation::Variant(false)));
  EXPECT_EQ(prompter_->Shown().back().style, 309);
  EXPECT_TRUE(files_.MakePath(temp_.Path("d/e")));
}

TEST_F(FileHandlingTest, DetectFileAsksUntilTheFileIsThereOrTheUserGivesUp) {
  const std::string sPath = temp_.Path("wanted.ini");
  prompter_->Queue(PromptAnswer::Retry);
  prompter_->Queue(PromptAnswer::Ignore);
  EXPECT_EQ(files_.DetectFile(sPath), 5);
  ASSERT_EQ(prompter_->Shown().size(), 2u);
  EXPECT_EQ(prompter_->Shown()[0].style, 306);
  EXPECT_EQ(prompter_->Shown()[0].title, "Routine: DetectFile");
  prompter_->Queue(PromptAnswer::Abort);
  EXPECT_EQ(files_.DetectFile(sPath), 3);
  temp_.Write("wanted.ini", "");
  EXPECT_EQ(files_.DetectFile(sPath), -1);
}

TEST_F(FileHandlingTest, VersionsTemporaryNamesAndFreeSpace) {
  temp_.Write("plain.bin", "data");
  temp_.Write("support.txt", "[Setup]\nVERSION=1.2.3\n");
  EXPECT_EQ(clsFileHandling::GetFileVersion(temp_.Path("plain.bin")), "");
  EXPECT_EQ(clsFileHandling::GetFileVersion(temp_.Path("support.txt"), automation::Variant(true)),
            "32767.0.0.0");
  EXPECT_EQ(clsFileHandling::GetFileVersion(temp_.Path("plain.bin"), automation::Variant(true)), "");
  EXPECT_EQ(clsFileHandling::GetFileVersion(temp_.Path("missing"), automation::Variant(true)), "");

  std::string sName;
  ASSERT_TRUE(clsFileHandling::GetTempFilename(temp_.Path(), "abcdef", 0, sName));
  EXPECT_EQ(sName.rfind(temp_.Path("abc"), 0), 0u) << sName;
  EXPECT_TRUE(sName.ends_with(".TMP"));
  EXPECT_TRUE(std::filesystem::exists(sName));
  std::string sOther;
  ASSERT_TRUE(clsFileHandling::GetTempFilename(temp_.Path(), "abcdef", 0, sOther));
  EXPECT_NE(sOther, sName);
  ASSERT_TRUE(clsFileHandling::GetTempFilename(temp_.Path(), "x", 0x1F, sName));
  EXPECT_EQ(sName, temp_.Path("x1F.TMP"));
  EXPECT_FALSE(std::filesystem::exists(sName));
  EXPECT_FALSE(clsFileHandling::GetTempFilename(temp_.Path("missing"), "abc", 0, sName));

  EXPECT_GT(files_.GetDiskSpaceFree("C:"), 0);
  EXPECT_GT(files_.GetDiskSpaceFree(temp_.Path()), 0);
  EXPECT_TRUE(prompter_->Shown().empty());
  EXPECT_EQ(files_.GetDiskSpaceFree(""), -1);
  ASSERT_EQ(prompter_->Shown().size(), 1u);
  EXPECT_EQ(prompter_->Shown()[0].title, "Routine: GetDiskFreeSpace");
  EXPECT_EQ(prompter_->Shown()[0].style, 48);
}

}  // namespace
}  // namespace framework
