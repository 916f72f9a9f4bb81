#include "framework/version_text.h"

#include <gtest/gtest.h>

#include "automation/regional_settings.h"
#include "framework/mod_regional.h"

namespace framework {
namespace {

class VersionTextTest : public ::testing::Test {
 protected:
  ~VersionTextTest() override { automation::RegionalSettings::OverrideUser(std::nullopt); }
  void UseDecimal(const char* sDecimal) {
    automation::RegionalSettings::OverrideUser(
        automation::NumberSeparators{sDecimal, sDecimal[0] == ',' ? "." : ","});
  }
};

TEST_F(VersionTextTest, LibraryVersionsInTheUsersDecimalSeparator) {
  UseDecimal(".");
  const automation::ProductVersion v105{"Lib", "Lib", 1, 5, 12, ""};
  EXPECT_EQ(LibraryShortVersion(v105), "V1.05");
  EXPECT_EQ(FullVersion(v105), "1.5.0.12");
  EXPECT_EQ(LibraryShortVersion({"Lib", "Lib", 2, 113, 125, ""}), "V3.13");
  EXPECT_EQ(LibraryShortVersion({"Lib", "Lib", 2, 30, 0, ""}), "V2.30");
  UseDecimal(",");
  EXPECT_EQ(LibraryShortVersion(v105), "V1,05");
  EXPECT_EQ(GetDecimalSeparator(), ",");
  EXPECT_EQ(GetLocaleString(LOCALE_STHOUSAND), ".");
  EXPECT_EQ(GetLocaleString(0x1001), "");
}

TEST_F(VersionTextTest, TheProgramWritesItsMinorWithAPointAndItsComments) {
  UseDecimal(",");
  EXPECT_EQ(ProgramShortVersion({"Mervane", "Mervane", 2, 15, 3, ""}), "V2.15");
  EXPECT_EQ(ProgramShortVersion({"Mervane", "Mervane", 2, 5, 3, ""}), "V2.05");
  EXPECT_EQ(ProgramShortVersion({"Mervane", "Mervane", 2, 113, 3, ""}), "V2.113");
  EXPECT_EQ(ProgramShortVersion({"Mervane", "Mervane", 2, 15, 3, "b"}), "V2.15b");
  EXPECT_EQ(ProgramShortVersion({"Mervane", "Mervane", 2, 15, 3, "beta"}), "V2.15 beta");
  EXPECT_EQ(ProgramFullVersion({"Mervane", "Mervane", 2, 15, 3, "beta"}), "2.15.0.3 beta");
  EXPECT_EQ(ProgramShortVersion({"Mervane", "Mervane", 2, 15, 21, "beta 2"}), "V2.15 beta 2");
  EXPECT_EQ(ProgramFullVersion({"Mervane", "Mervane", 2, 5, 21, ""}), "2.5.0.21");
}

}  // namespace
}  // namespace framework
