#include "automation/regional_settings.h"

#include <gtest/gtest.h>
#include <locale.h>

#include "tests/platform/german_locale.h"
#include "tests/platform/temp_folder.h"

namespace automation {
namespace {

using mervane_test::GermanLocale;
using mervane_test::ScopedEnvironment;

TEST(RegionalSettings, PlainLocalesAndUnknownOnesGivePointAndComma) {
  const NumberSeparators plain{".", ","};
  for (const char* name : {"", "C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
    EXPECT_EQ(RegionalSettings::ForLocale(name), plain) << name;
    EXPECT_EQ(RegionalSettings::MonetaryForLocale(name), plain) << name;
  }
}

TEST(RegionalSettings, ReadsALocaleWithADecimalCommaWhateverTheGlobalLocale) {
  GermanLocale german;
  if (!german.Built()) GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 here";
  EXPECT_EQ(RegionalSettings::ForLocale("de_DE.UTF-8"), (NumberSeparators{",", "."}));
  EXPECT_EQ(RegionalSettings::MonetaryForLocale("de_DE.UTF-8"), (NumberSeparators{",", "."}));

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
  EXPECT_EQ(RegionalSettings::LocaleNameFromFile(temp.Path("locale.conf"), "LC_MONETARY"), "en_US.UTF-8");
  EXPECT_EQ(RegionalSettings::LocaleNameFromFile(temp.Path("missing")), "");
}

TEST(RegionalSettings, OverridesReplaceTheEnvironmentUntilCleared) {
  const NumberSeparators fromEnvironment = RegionalSettings::User();
  RegionalSettings::OverrideUser(NumberSeparators{",", "'"});
  RegionalSettings::OverrideSystem(NumberSeparators{",", " "});
  RegionalSettings::OverrideSystemMonetary(NumberSeparators{"!", "?"});
  EXPECT_EQ(RegionalSettings::User(), (NumberSeparators{",", "'"}));
  EXPECT_EQ(RegionalSettings::System(), (NumberSeparators{",", " "}));
  EXPECT_EQ(RegionalSettings::SystemMonetary(), (NumberSeparators{"!", "?"}));
  RegionalSettings::OverrideUser(std::nullopt);
  RegionalSettings::OverrideSystem(std::nullopt);
  RegionalSettings::OverrideSystemMonetary(std::nullopt);
  EXPECT_EQ(RegionalSettings::User(), fromEnvironment);
}

}  // namespace
}  // namespace automation
