// The database object: logon through the connection library, the information rows and the version
// check, and what a database without information rows does to its initialisation.

#include "db/lookup/register_classes.h"
#include "tests/db/lookup/database_test_support.h"
#include "tests/library_ini_file.h"

namespace KVNLookupDB::testing {
namespace {

TEST_F(DatabaseTest, ReadsTheVersionAndDateOfTheDatabase) {
  const auto database = Open();
  EXPECT_EQ(database->GetDBVersion(), "V2.14");
  EXPECT_EQ(database->GetDBDate(), "2024-04-02");
  database->CheckDBVersion("Client 1.0", "V2.00");
}

TEST_F(DatabaseTest, AnotherCompatibleVersionRaises531WithTheExactText) {
  const auto database = Open();
  for (const char* sVersion : {"v2.00", "V2.01", ""}) {
    SCOPED_TRACE(sVersion);
    const auto failure = Failure([&] { database->CheckDBVersion("KVNFluid2 2.113.0.125", sVersion); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Number(), UserError(531));
    EXPECT_EQ(failure->Description(),
              std::string("Incompatible version of KVNLookup database. KVNFluid2 2.113.0.125 requires ") +
                  sVersion + " compatible database, but current database is V2.00 compatible. ");
    EXPECT_EQ(failure->Source(), "KVNLookupDB_clsDatabase.CheckDBVersion:KVNLookupDB");
  }
}

TEST_F(DatabaseTest, ADatabaseWithoutInformationRowsFailsTheInitialisationWith530) {
  ChangeLookup("DELETE FROM base_tblInfo");
  const auto failure = Failure([&] { Open(); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), UserError(530));
  EXPECT_EQ(failure->Description(), "Can't find records in base_tblInfo in KVNLookup database.");
  EXPECT_EQ(failure->Source(),
            "KVNLookupDB_clsDatabase.ClassInitialize:KVNLookupDB_clsDatabase.Logon:"
            "KVNLookupDB_clsDatabase.SetDBInfo:KVNLookupDB");
}

TEST_F(DatabaseTest, AFailedStatementFailsTheLogonWithTheConnectionLibrarysError) {
  ChangeLookup("DROP TABLE base_tblInfo");
  const auto failure = Failure([&] { Open(); });
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->Number(), UserError(530));
  EXPECT_TRUE(
      failure->Source().starts_with("KVNLookupDB_clsDatabase.ClassInitialize:KVNLookupDB_clsDatabase.Logon:"
                                    "KVNLookupDB_clsDatabase.SetDBInfo:Application.ExecuteSQL:"))
      << failure->Source();
}

// The database server is reached under the division's own data source name; the library's INI
// file switches to it only with "True" spelled so.
TEST_F(DatabaseTest, TheLibrarysIniFileSwitchesToTheDatabaseServerOnlyWithTrueSpelledSo) {
  const std::string sServer = databases.CopyDatabase(sLookup, "server.sqlite");
  databases.CreateDatabase("server.sqlite",
                           "UPDATE base_tblInfo SET InfoValue = 'V2.99' WHERE InfoName = 'DBVersion'");
  databases.AddDataSource("KVNLookup", sServer);
  struct Case {
    const char* sUseDBMS;
    const char* sVersion;
  };
  for (const Case& c : {Case{"True", "V2.99"}, Case{"true", "V2.14"}, Case{"False", "V2.14"}}) {
    SCOPED_TRACE(c.sUseDBMS);
    const mervane_test::LibraryIniFile ini(mervane_test::CodeOf(&RegisterClasses), "KVNLookupDB.ini",
                                           std::string("[Database Settings]\nUseDBMS=") + c.sUseDBMS + "\n");
    EXPECT_EQ(Open()->GetDBVersion(), c.sVersion);
  }
}

TEST_F(DatabaseTest, TheLogOnlyTellsTheStatementsNeverTheCredentials) {
  Open();
  const std::string log = WholeLog();
  EXPECT_NE(log.find("SELECT InfoName, InfoValue FROM base_tblInfo"), std::string::npos);
  for (const char* secret : {kUser, kPassword, "l00kUp9!"})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace KVNLookupDB::testing
