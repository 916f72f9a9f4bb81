// KVNCommonDB: logon, SQL texts with their row counts and error texts, the connection wrapper's
// log entries and transactions, divisions out of range.

#include "tests/db/connection/common_db_test_support.h"
#include "tests/library_ini_file.h"

namespace KVNCommonDB::testing {
namespace {

TEST_F(CommonDBTest, AWrongLogonIsRefusedAndEveryLaterStatementToo) {
  auto application = NewApplication();
  EXPECT_EQ(application->LogonDB("KVNModelODBC", "qxrealmusr", kPassword), "Logon failed!");
  EXPECT_EQ(Log("Error"), std::vector<std::string>{"Logon failed!"});
  std::vector<std::string> asParms;
  std::shared_ptr<clsParmsForCDB> noList;
  EXPECT_EQ(application->ExecuteSQL(20, "SELECT Code FROM tblSample", rsResult), "Logon failed!");
  EXPECT_EQ(application->ExecuteSP(20, "spAny", rsResult, asParms), "Logon failed!");
  EXPECT_EQ(application->ExecuteCmd(20, "SELECT 1", false, rsResult, noList), "Logon failed!");
  EXPECT_EQ(rsResult, nullptr);
  EXPECT_EQ(application->lRowCount(), 0);
  EXPECT_TRUE(Log("SQL").empty());

  EXPECT_EQ(application->Logon(kUser, kPassword), "");
  EXPECT_EQ(Log("Info"), std::vector<std::string>{"Logon successful"});
  EXPECT_EQ(application->ExecuteSQL(20, "SELECT Code FROM tblSample", rsResult), "");
  EXPECT_EQ(application->lRowCount(), 120);
  // A later logon with another pair logs off again.
  EXPECT_EQ(application->Logon(kUser, "wrong"), "Logon failed!");
  EXPECT_EQ(application->ExecuteSQL(20, "SELECT Code FROM tblSample", rsResult), "Logon failed!");
}

TEST_F(CommonDBTest, TheAcceptedPairIsTheSameSettingAsTheSecondGenerations) {
  SetLogonSetting("User", "SiteUser01");
  SetLogonSetting("Password", "s1tePass");
  auto application = NewApplication();
  EXPECT_EQ(application->Logon(kUser, kPassword), "Logon failed!");
  EXPECT_EQ(application->Logon("SiteUser01", "s1tePass"), "");
  EXPECT_EQ(WholeLog().find("s1tePass"), std::string::npos);
}

TEST_F(CommonDBTest, AnEmptyDataSourceBecomesTheProgramsProductName) {
  databases.AddDataSource("Mervane", sDatabase);
  auto application = NewApplication();
  EXPECT_EQ(application->LogonDB("", kUser, kPassword), "");
  EXPECT_EQ(application->ExecuteSQL(10, "SELECT Code FROM tblSample WHERE Code = 1", rsResult), "");
  EXPECT_EQ(application->lRowCount(), 1);
}

TEST_F(CommonDBTest, WithoutADiagnosticsObjectClassInitializeSaysWhatFailed) {
  auto application = automation::CreateObject<Application>("KVNCommonDB.Application");
  EXPECT_EQ(application->ClassInitialize(nullptr),
            "Application.ClassInitialize(Error 91): \r\nObject variable or With block variable not set");
}

TEST_F(CommonDBTest, RowCountsMaxRowsAndClosedRecordsets) {
  auto application = LoggedOn();
  application->lMaxRows(50);
  EXPECT_EQ(application->ExecuteSQL(20, "SELECT Code FROM tblSample", rsResult), "");
  EXPECT_EQ(application->lRowCount(), 50);
  EXPECT_EQ(rsResult->RecordCount(), 50);
  application->lMaxRows(0);
  EXPECT_EQ(application->ExecuteSQL(20, "SELECT Code FROM tblSample", rsResult), "");
  EXPECT_EQ(application->lRowCount(), 120);

  EXPECT_EQ(application->ExecuteSQL(20, "SELECT Code FROM tblSample WHERE Code = 0", rsResult), "");
  EXPECT_EQ(application->lRowCount(), 0);
  EXPECT_EQ(rsResult->State(), ado::adStateClosed);
  EXPECT_EQ(application->ExecuteSQL(20, "UPDATE tblSample SET Note = 'x' WHERE Code = 1", rsResult), "");
  EXPECT_EQ(application->lRowCount(), 0);
  EXPECT_EQ(rsResult->State(), ado::adStateClosed);
  EXPECT_EQ(Log("SQL").back(), "UPDATE tblSample SET Note = 'x' WHERE Code = 1");
}

TEST_F(CommonDBTest, ASyntaxErrorGivesTheProvidersErrorText) {
  auto application = LoggedOn();
  const std::string text = application->ExecuteSQL(20, "SELEKT Code FROM tblSample", rsResult);
  ASSERT_TRUE(text.starts_with("Error #3604 ")) << text;
  EXPECT_TRUE(text.ends_with(" (Source: ado.SQLite)\r\n")) << text;
  EXPECT_NE(text.find("syntax error"), std::string::npos);
  EXPECT_EQ(Log("Error"), std::vector<std::string>{text});
  EXPECT_EQ(application->lRowCount(), 0);
  EXPECT_EQ(application->ExecuteSQL(20, "SELECT Code FROM tblSample", rsResult), "");
}

TEST_F(CommonDBTest, AdoErrorNumbersOfTheProviderRangeAreShownAsTheirOffset) {
  const std::vector<std::pair<std::int32_t, std::string>> cases{
      {static_cast<std::int32_t>(0x80040E14u), "Error #3604 d (Source: s)\r\n"},
      {static_cast<std::int32_t>(0x80040E31u), "Error #3633 d (Source: s)\r\n"},
      {91, "Error #91 d (Source: s)\r\n"},
      {static_cast<std::int32_t>(0x80004005u), "Error #-2147467259 d (Source: s)\r\n"},
      {static_cast<std::int32_t>(0x80040000u), "Error #-2147221504 d (Source: s)\r\n"},
  };
  for (const auto& [number, expected] : cases) {
    EXPECT_EQ(AdoErrorText(automation::RuntimeError(number, "s", "d")), expected) << number;
  }
}

TEST_F(CommonDBTest, EachWrapperLogsItsFirstConnectionOnce) {
  auto application = LoggedOn();
  application->ExecuteSQL(20, "SELECT Code FROM tblSample", rsResult);
  application->ExecuteSQL(20, "SELECT Code FROM tblSample", rsResult);
  application->ExecuteSQL(60, "SELECT Code FROM tblSample", rsResult);
  EXPECT_EQ(Log("Event"), (std::vector<std::string>{"Connection succeeded for database 'lookup'",
                                                    "Connection succeeded for database 'lookup'"}));
  EXPECT_EQ(Log("Info"), (std::vector<std::string>{"Logon successful", "Connection created for 20",
                                                   "Connection created for 60"}));
  // Another object has wrappers of its own.
  LoggedOn()->ExecuteSQL(20, "SELECT Code FROM tblSample", rsResult);
  EXPECT_EQ(Log("Event").size(), 3u);
}

TEST_F(CommonDBTest, AFailedFirstOpenIsLoggedByTheEventAndTheWrapperAndTriedAgain) {
  auto application = NewApplication();
  EXPECT_EQ(application->LogonDB("NoSuchSource", kUser, kPassword), "");
  const std::string text = application->ExecuteSQL(20, "SELECT Code FROM tblSample", rsResult);
  EXPECT_TRUE(text.starts_with("clsConnection.OpenConn:\r\nData source name 'NoSuchSource' not found"))
      << text;
  const auto errors = Log("Error");
  ASSERT_EQ(errors.size(), 3u);
  const std::string block =
      "   ADO Error Nr : -2147467259\r\n   Description  : Data source name 'NoSuchSource'";
  EXPECT_TRUE(errors[0].starts_with("ADO Error in connection:\r\n\r\n" + block)) << errors[0];
  EXPECT_NE(errors[0].find("   Source       : ado.Connection:\r\nADO Error # 1:\r\n" + block),
            std::string::npos)
      << errors[0];
  // The diagnostics object's record of the failure, then the wrapper's list of provider errors.
  EXPECT_TRUE(errors[2].starts_with("ADO Error # 1:\r\n" + block)) << errors[2];
  EXPECT_EQ(WholeLog().find("pwd="), std::string::npos);

  databases.AddDataSource("NoSuchSource", sDatabase);
  EXPECT_EQ(application->ExecuteSQL(20, "SELECT Code FROM tblSample", rsResult), "");
  EXPECT_EQ(Log("Info"), (std::vector<std::string>{"Logon successful", "Connection created for 20"}));
  // The event reported the first attempt only.
  EXPECT_TRUE(Log("Event").empty());
}

TEST_F(CommonDBTest, TransactionsPairAndAreRefusedWithoutOne) {
  auto application = LoggedOn();
  EXPECT_EQ(application->CommitTrans(20), "");  // no connection yet: nothing happens
  EXPECT_EQ(application->BeginTrans(20), "");
  EXPECT_EQ(application->CommitTrans(20), "");
  EXPECT_EQ(application->CommitTrans(20),
            "Database can't do CommitTrans because it doesn't support transactions");
  EXPECT_EQ(application->RollBack(20),
            "Database can't do RollBackTrans because it doesn't support transactions");

  EXPECT_EQ(application->BeginTrans(20), "");
  application->ExecuteSQL(20, "INSERT INTO tblSample (Code, Name) VALUES (400, 'x')", rsResult);
  EXPECT_EQ(application->RollBack(20), "");
  application->ExecuteSQL(20, "SELECT Code FROM tblSample WHERE Code = 400", rsResult);
  EXPECT_EQ(application->lRowCount(), 0);
  EXPECT_EQ(application->BeginTrans(20), "");
  application->ExecuteSQL(20, "INSERT INTO tblSample (Code, Name) VALUES (401, 'y')", rsResult);
  EXPECT_EQ(application->CommitTrans(20), "");
  application->ExecuteSQL(20, "SELECT Code FROM tblSample WHERE Code = 401", rsResult);
  EXPECT_EQ(application->lRowCount(), 1);
}

TEST_F(CommonDBTest, ADivisionOutOfRangeGivesTheSubscriptErrorText) {
  auto application = LoggedOn();
  EXPECT_EQ(application->ExecuteSQL(91, "SELECT 1", rsResult),
            "Application.SetConnection:\r\nSubscript out of range");
  EXPECT_EQ(application->BeginTrans(-1), "Application.BeginTrans:\r\nSubscript out of range");
  EXPECT_EQ(application->CommitTrans(91), "Application.CommitTrans:\r\nSubscript out of range");
  EXPECT_EQ(application->RollBack(91), "Application.RollbackTrans:\r\nSubscript out of range");
  EXPECT_EQ(rsResult, nullptr);
  EXPECT_TRUE(Log("SQL").empty());
}

// The data source a division's connection asks for shows in the error of a data source that is
// not defined.
TEST_F(CommonDBTest, EachDivisionAsksForItsDataSource) {
  struct Case {
    std::int32_t lDiv;
    bool bUseDBMS;
    std::string sExpected;
  };
  const std::vector<Case> cases{
      {10, false, "Data source name 'Caller'"},          {30, false, "Data source name 'Caller'"},
      {40, false, "Data source name 'KVNCentralODBC'"},  {60, true, "Data source name 'KVNRelations'"},
      {70, false, "Data source name 'LocalKVNLocal'"},   {80, true, "Data source name 'KVNCustomer'"},
      {90, true, "Data source name 'KVNLookup'"},        {81, false, "Data source name 'Caller'"},
      {81, true, "The connection string names neither"},
  };
  for (const auto& c : cases) {
    auto application = NewApplication();
    application->bUseDBMS(c.bUseDBMS);
    application->LogonDB("Caller", kUser, kPassword);
    const std::string text = application->ExecuteSQL(c.lDiv, "SELECT 1", rsResult);
    EXPECT_NE(text.find(c.sExpected), std::string::npos) << c.lDiv << ": " << text;
  }
}

TEST_F(CommonDBTest, TheLibrarysIniFileNamesAnotherDataSource) {
  const mervane_test::LibraryIniFile ini(mervane_test::CodeOf(&RegisterClasses), "KVNCommonDB.ini",
                                         "[Database Settings]\nKVNProduction=ProductionServer\n");
  auto application = LoggedOn();
  EXPECT_NE(application->ExecuteSQL(30, "SELECT 1", rsResult).find("Data source name 'ProductionServer'"),
            std::string::npos);
}

TEST_F(CommonDBTest, MoreInfoNamesTheVersionsOfTheDiagnosticsAndSettingsLibraries) {
  const std::string info = NewApplication()->sMoreInfo();
  EXPECT_TRUE(info.starts_with("  KVNDebugDLL\t\t")) << info;
  EXPECT_NE(info.find("\r\n  KVNSettings\t\t"), std::string::npos) << info;
}

}  // namespace
}  // namespace KVNCommonDB::testing
