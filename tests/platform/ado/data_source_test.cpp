#include "platform/ado/data_source.h"

#include <gtest/gtest.h>

#include "tests/platform/temp_folder.h"

namespace ado {
namespace {

class DataSourcesTest : public ::testing::Test {
 protected:
  mervane_test::TempFolder folder;
  mervane_test::ScopedEnvironment ours{DataSources::kOverrideVariable, folder.Path("ours.ini")};
  mervane_test::ScopedEnvironment odbcIni{"ODBCINI", folder.Path("odbcini.ini")};
  mervane_test::ScopedEnvironment home{"HOME", folder.Path("home")};
};

TEST_F(DataSourcesTest, FilesAreSearchedInOrderAndTheFirstDefinitionWins) {
  const auto files = DataSources::Files();
  ASSERT_GE(files.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(files.begin(), files.begin() + 4),
            (std::vector<std::string>{folder.Path("ours.ini"), folder.Path("odbcini.ini"),
                                      folder.Path("home/.odbc.ini"), "/etc/odbc.ini"}));
  // The last place is the file beside the program's libraries.
  EXPECT_TRUE(files.back().ends_with("/odbc.ini"));

  folder.Write("ours.ini", "[Shared]\nDatabase=/ours.sqlite\n");
  folder.Write("odbcini.ini",
               "[shared]\nDatabase=/theirs.sqlite\n[OnlyThere]\nDriver=SQLite3\nDatabase=/x\n");
  folder.Write("home/.odbc.ini", "[Home]\nDescription=in the home folder\nDatabase=/home.sqlite\n");
  const auto shared = DataSources::Find("SHARED");
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->sDefinedIn, folder.Path("ours.ini"));
  EXPECT_EQ(shared->Value("database"), "/ours.sqlite");
  const auto onlyThere = DataSources::Find("OnlyThere");
  ASSERT_TRUE(onlyThere);
  EXPECT_EQ(onlyThere->Value("Driver"), "SQLite3");
  EXPECT_EQ(DataSources::Find("Home")->Value("Database"), "/home.sqlite");
  EXPECT_FALSE(DataSources::Find("NoSuchDataSourceAnywhere"));
  EXPECT_FALSE(DataSources::Find(""));
}

}  // namespace
}  // namespace ado
