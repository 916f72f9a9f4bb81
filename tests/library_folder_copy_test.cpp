// A program built with LIBRARY_FOLDER_COPY loads its libraries from links in a temporary folder,
// so that a file a test puts beside a library stays out of the build's program folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "automation/library_location.h"
#include "tests/library_ini_file.h"

namespace mervane_test {
namespace {

TEST(LibraryFolderCopy, ALibrarysFolderIsATemporaryOneAndItsFilesStayThere) {
  const void* libraryCode = CodeOf(&automation::FolderOfLoadedFile);
  const std::filesystem::path folder = automation::FolderOfLoadedFile(libraryCode);
  const std::filesystem::path build(MERVANE_PROGRAM_DIR);
  EXPECT_NE(folder, build);
  EXPECT_TRUE(std::filesystem::exists(folder / "libautomation.so"));
  const LibraryIniFile ini(libraryCode, "LibraryFolderCopy.ini", "[Section]\nKey=Value\n");
  EXPECT_TRUE(std::filesystem::exists(ini.sPath()));
  EXPECT_FALSE(std::filesystem::exists(build / "LibraryFolderCopy.ini"));
}

}  // namespace
}  // namespace mervane_test
