/*
 * Checks PrivateProfile against real files in a fresh temporary folder. Reads go through the
 * fixture's Get, while writes call WriteString directly and the resulting file text is compared
 * byte for byte, so layout, order and letter case are pinned as well as values. An empty string
 * from WriteString means success; anything else is the error text.
 */
#include "platform/private_profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/platform/temp_folder.h"

namespace platform {
namespace {

using std::string_literals::operator""s;

class PrivateProfileTest : public ::testing::Test {
 protected:
  // A nullopt section or key is passed on unchanged, because it asks for a list of names rather
  // than a value. The size counts the terminator, as a caller's character buffer would.
  std::string Get(NullableText section, NullableText key, std::string_view def, std::size_t size) {
    return PrivateProfile::GetString(section, key, def, size, ini_);
  }

  // Must stay declared before ini_: members are initialised in declaration order, and ini_ calls
  // temp_.Path. Nothing creates test.ini itself, so each test starts without the file.
  mervane_test::TempFolder temp_;
  std::string ini_ = temp_.Path("test.ini");
};

TEST_F(PrivateProfileTest, MissingFileSectionOrKeyGivesTheDefaultWithoutTrailingBlanks) {
  EXPECT_EQ(Get("A", "k", "def  ", 128), "def");
  temp_.Write("test.ini", "[A]\nk=v\n");
  // Only blanks at the end of a default are dropped; the leading one survives.
  EXPECT_EQ(Get("B", "k", " def", 128), " def");
  EXPECT_EQ(Get("A", "x", "", 128), "");
  // Section and key names match without regard to case.
  EXPECT_EQ(Get("a", "K", "def", 128), "v");
}

TEST_F(PrivateProfileTest, CutsAValueToTheBuffer) {
  temp_.Write("test.ini", "[A]\nk=" + std::string(10, 'v') + "\n");
  EXPECT_EQ(Get("A", "k", "", 12), std::string(10, 'v'));
  // Ten characters plus the terminator fill a size of 11 exactly, so nothing is lost here; size 8
  // leaves room for seven.
  EXPECT_EQ(Get("A", "k", "", 11), std::string(10, 'v'));  // count = size - 1: the caller cannot tell
  EXPECT_EQ(Get("A", "k", "", 8), std::string(7, 'v'));
  EXPECT_EQ(Get("A", "x", "default", 4), "def");  // the default is cut the same way
  // With size 0 there is no room even for the terminator, and the result is empty.
  EXPECT_EQ(Get("A", "k", "", 0), "");
}

TEST_F(PrivateProfileTest, ListsNamesForANullSectionOrKey) {
  // [a] repeats [A] in another case. The section list names it once, and a lookup finds the first
  // of the two, so z never appears among the keys.
  temp_.Write("test.ini", "[A]\nx=1\ny=2\n[B]\n[a]\nz=3\n");
  // The s suffix keeps the embedded NULs; as a plain C string the expected text would end after
  // the first name.
  EXPECT_EQ(Get(std::nullopt, std::nullopt, "ignored", 128), "A\0B\0"s);
  EXPECT_EQ(Get("a", std::nullopt, "ignored", 128), "x\0y\0"s);
  // An empty section and a missing one give the same empty list, and the default plays no part.
  EXPECT_EQ(Get("B", std::nullopt, "ignored", 128), "");
  EXPECT_EQ(Get("Missing", std::nullopt, "ignored", 128), "");
  // Cut lists keep size - 2 characters.
  EXPECT_EQ(Get(std::nullopt, std::nullopt, "", 4), "A\0"s);
  EXPECT_EQ(Get("A", std::nullopt, "", 4), "x\0"s);
  EXPECT_EQ(Get("A", std::nullopt, "", 5), "x\0y\0"s);  // count = size - 2: the caller cannot tell
  // An empty but present name is a name, not a request for a list.
  EXPECT_EQ(Get("A", "", "def", 128), "def");
}

TEST_F(PrivateProfileTest, WriteCreatesFileAndSectionButNoFolder) {
  EXPECT_EQ(PrivateProfile::WriteString("A", "k", "v", ini_), "");
  EXPECT_EQ(PrivateProfile::WriteString("B", "k", "w", ini_), "");
  // Other case still hits the existing entry: the value changes in place, and the file keeps its
  // own spelling, [A] and k.
  EXPECT_EQ(PrivateProfile::WriteString("a", "K", "x", ini_), "");
  EXPECT_EQ(temp_.Read("test.ini"), "[A]\nk=x\n\n[B]\nk=w\n");

  // The file is created on demand, but its parent folder is not, so the write fails and leaves no
  // folder behind.
  const std::string nested = temp_.Path("missing/test.ini");
  EXPECT_EQ(PrivateProfile::WriteString("A", "k", "v", nested), "No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(temp_.Path("missing")));
}

TEST_F(PrivateProfileTest, DeletesKeysAndSectionsAndLeavesMissingFilesAlone) {
  // Deleting from a file that does not exist counts as success and must not create an empty one.
  EXPECT_EQ(PrivateProfile::WriteString("A", "k", std::nullopt, ini_), "");
  EXPECT_EQ(PrivateProfile::WriteString("A", std::nullopt, std::nullopt, ini_), "");
  EXPECT_FALSE(std::filesystem::exists(ini_));

  temp_.Write("test.ini", "; keep\n[A]\nk=1\nj=2\n[B]\nk=3\n");
  EXPECT_EQ(PrivateProfile::WriteString("A", "k", std::nullopt, ini_), "");
  EXPECT_EQ(temp_.Read("test.ini"), "; keep\n[A]\nj=2\n[B]\nk=3\n");
  // A null key removes the whole section, header included, whatever the value holds.
  EXPECT_EQ(PrivateProfile::WriteString("b", std::nullopt, "ignored", ini_), "");
  EXPECT_EQ(temp_.Read("test.ini"), "; keep\n[A]\nj=2\n");
}

TEST_F(PrivateProfileTest, RefusedWritesLeaveTheFileUntouched) {
  temp_.Write("test.ini", "[A]\nk=1\n");
  // Written as it stands, this value would span three lines and read back as a new section with
  // its own key, so it is refused.
  EXPECT_NE(PrivateProfile::WriteString("A", "k", "1\n[Evil]\nx=1", ini_), "");
  EXPECT_NE(PrivateProfile::WriteString(std::nullopt, "k", "v", ini_), "");
  EXPECT_EQ(temp_.Read("test.ini"), "[A]\nk=1\n");
}

TEST_F(PrivateProfileTest, ReportsTheSystemTextWhenTheFileCannotBeWritten) {
  // Root ignores mode bits, so the write below would succeed and the test would fail for no useful
  // reason.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  temp_.Write("test.ini", "[A]\nk=1\n");
  chmod(ini_.c_str(), 0444);
  EXPECT_EQ(PrivateProfile::WriteString("A", "k", "2", ini_), "Permission denied");
  EXPECT_EQ(temp_.Read("test.ini"), "[A]\nk=1\n");
}

TEST_F(PrivateProfileTest, AFolderInPlaceOfTheFileCannotBeWritten) {
  // Reading treats a folder at the path like a missing file, while writing reports the system's
  // error.
  std::filesystem::create_directory(ini_);
  EXPECT_EQ(Get("A", "k", "def", 128), "def");
  EXPECT_EQ(PrivateProfile::WriteString("A", "k", "v", ini_), "Is a directory");
}

}  // namespace
}  // namespace platform
