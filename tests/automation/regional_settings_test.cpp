#include "automation/regional_settings.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>

#include "tests/platform/temp_folder.h"

namespace automation {
namespace {

using mervane_test::ScopedEnvironment;

// Builds a locale with a decimal comma into a temporary folder and points LOCPATH at it, so the
// test does not depend on the locales a machine happens to have installed.
class GermanLocale {
 public:
  GermanLocale() {
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + temp_.Path("de_DE.UTF-8") + "' >/dev/null 2>&1";
    built_ = std::system(command.c_str()) == 0;
  }
  bool Built() const { return built_; }

 private:
  mervane_test::TempFolder temp_;
  bool built_ = false;
  ScopedEnvironment locpath_{"LOCPATH", temp_.Path()};
};

TEST(RegionalSettings, PlainLocalesAndUnknownOnesGivePointAndComma) {
  const NumberSeparators plain{".", ","};
  for (const char* name : {"", "C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
    EXPECT_EQ(RegionalSettings::ForLocale(name), plain) << name;
  }
}

TEST(RegionalSettings, ReadsALocaleWithADecimalCommaWhateverTheGlobalLocale) {
  GermanLocale german;
  if (!german.Built()) GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 here";
  EXPECT_EQ(RegionalSettings::ForLocale("de_DE.UTF-8"), (NumberSeparators{",", "."}));

  ScopedEnvironment all("LC_ALL", "de_DE.UTF-8");
  EXPECT_EQ(RegionalSettings::User(), (NumberSeparators{",", "."}));
  ScopedEnvironment plain("LC_ALL", "C");
  ASSERT_NE(setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
  EXPECT_EQ(RegionalSettings::User(), (NumberSeparators{".", ","}));
  setlocale(LC_NUMERIC, "C");
}

TEST(RegionalSettings, UserLocaleFollowsThePosixOrderOfVariables) {
  ScopedEnvironment all("LC_ALL", "");
  ScopedEnvironment numeric("LC_NUMERIC", "nl_NL.UTF-8");
  ScopedEnvironment lang("LANG", "en_GB.UTF-8");
  EXPECT_EQ(RegionalSettings::UserLocaleName(), "nl_NL.UTF-8");
  ScopedEnvironment allSet("LC_ALL", "fr_FR.UTF-8");
  EXPECT_EQ(RegionalSettings::UserLocaleName(), "fr_FR.UTF-8");
}

TEST(RegionalSettings, SystemLocaleFilePrefersNumericOverLang) {
  mervane_test::TempFolder temp;
  temp.Write("locale.conf", "# machine\nLANG=en_US.UTF-8\nLC_NUMERIC=\"de_DE.UTF-8\"\n");
  temp.Write("lang-only", "LANG='sv_SE.UTF-8'\n");
  EXPECT_EQ(RegionalSettings::LocaleNameFromFile(temp.Path("locale.conf")), "de_DE.UTF-8");
  EXPECT_EQ(RegionalSettings::LocaleNameFromFile(temp.Path("lang-only")), "sv_SE.UTF-8");
  EXPECT_EQ(RegionalSettings::LocaleNameFromFile(temp.Path("missing")), "");
}

TEST(RegionalSettings, OverridesReplaceTheEnvironmentUntilCleared) {
  const NumberSeparators fromEnvironment = RegionalSettings::User();
  RegionalSettings::OverrideUser(NumberSeparators{",", "'"});
  RegionalSettings::OverrideSystem(NumberSeparators{",", " "});
  EXPECT_EQ(RegionalSettings::User(), (NumberSeparators{",", "'"}));
  EXPECT_EQ(RegionalSettings::System(), (NumberSeparators{",", " "}));
  RegionalSettings::OverrideUser(std::nullopt);
  RegionalSettings::OverrideSystem(std::nullopt);
  EXPECT_EQ(RegionalSettings::User(), fromEnvironment);
}

}  // namespace
}  // namespace automation
