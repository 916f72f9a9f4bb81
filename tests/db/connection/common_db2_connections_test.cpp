// KVNCommonDB2: the connection string of each division, the library-wide connection table and
// what happens with a data source that cannot be reached.

#include "db/connection/gen2/connection_table.h"
#include "platform/ado/error_numbers.h"
#include "tests/db/connection/common_db2_test_support.h"
#include "tests/library_ini_file.h"

namespace KVNCommonDB2::testing {
namespace {

// The connection string a division's connection was given by the first statement on it.
class ConnectionStringTest : public CommonDB2Test {
 protected:
  std::string ConnectionStringOf(Application& application, std::int32_t lDIV) const {
    // The statement itself may fail: the data source need not exist for the string to be made.
    Failure([&] { application.BeginTrans(lDIV); });
    const auto& slot = Connections().At(lDIV);
    return slot.connection ? slot.connection->ConnectionString() : "(no connection)";
  }
};

TEST_F(ConnectionStringTest, EachDivisionHasItsDataSourceAndCredentials) {
  const std::string access =
      "Driver={Microsoft Access Driver (*.mdb)};Dbq=/data/AddOn1.mdb;SystemDB=/data/KVNCommonDB.mdw";
  struct Case {
    std::int32_t lDIV;
    bool bUseDBMS;
    std::string sCompDB;
    std::string expected;
  };
  const std::vector<Case> cases{
      {90, false, "", "DSN=KVNLookupODBC;uid=KVNLookup;pwd=l00kUp9!;"},
      {90, true, "", "DSN=KVNLookup;uid=kvn_lookup;pwd=Lkp.dbms;"},
      // Division 1 is an add-on file: its designation is used as it is, without "DSN=".
      {1, false, access, access + ";uid=KVNLookup;pwd=l00kUp9!;"},
      {10, false, "KVNStandardsODBC", "DSN=KVNStandardsODBC;uid=KVNStdReader;pwd=st4ndRd5;"},
      {10, true, "KVNStandardsODBC", "DSN=KVNStandards;uid=kvn_standards;pwd=Std.dbms;"},
      {20, false, "KVNModelODBC", "DSN=KVNModelODBC;uid=KVNModel;pwd=m0d3lRd!;"},
      {40, false, "x", "DSN=KVNCentralODBC;uid=KVNCentralUser;pwd=c3ntRal4;"},
      {60, false, "x", "DSN=KVNRelationsODBC;uid=KVNRelations;pwd=r3lat10n;"},
      {70, false, "x", "DSN=LocalKVNLocal;uid=Admin;pwd=;"},
      {81, false, "Customer", "DSN=Customer;uid=;pwd=;"},
      {81, true, "Customer", "DSN=KVNCustomerExt;uid=kvn_customer_ext;pwd=Cse.dbms;"},
      // A division without constants.
      {2, false, "Mine", "DSN=Mine;uid=;pwd=;"},
      {2, true, "Mine", "DSN=;uid=;pwd=;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lDIV) + (c.bUseDBMS ? " with a server" : ""));
    auto application = NewApplication();
    application->bUseDBMS(c.bUseDBMS);
    application->LogonDB(c.sCompDB, kUser, kPassword);
    EXPECT_EQ(ConnectionStringOf(*application, c.lDIV), c.expected);
  }
}

TEST_F(ConnectionStringTest, CredentialsAreCompanySettingsAndNeverLogged) {
  SetLogonSetting("KVNLookup User", "lookup-reader");
  SetLogonSetting("KVNLookup Password", "n3wS3cret");
  auto application = LoggedOn();
  EXPECT_EQ(ConnectionStringOf(*application, 90), "DSN=KVNLookupODBC;uid=lookup-reader;pwd=n3wS3cret;");
  application->ExecuteSQL(90, "SELECT Code FROM tblSample WHERE Name = ?",
                          application->CreateParms({"first"}));
  const std::string log = WholeLog();
  EXPECT_NE(log.find("Connection created for 90"), std::string::npos);
  for (const char* secret : {"n3wS3cret", "lookup-reader", "pwd=", "uid=", kPassword}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

TEST_F(ConnectionStringTest, TheProcessNameFollowsThePasswordsSemicolon) {
  auto application = LoggedOn();
  application->sProcessName("Mervane");
  EXPECT_EQ(ConnectionStringOf(*application, 90),
            "DSN=KVNLookupODBC;uid=KVNLookup;pwd=l00kUp9!;;APP=Mervane");
  EXPECT_EQ(application->ExecuteSQL(90, "SELECT Code FROM tblSample")->RecordCount(), 120);
}

TEST_F(ConnectionStringTest, DivisionFortyTakesTheTemplateWithItsUserAndPassword) {
  // A user name that brings in "%P" has it replaced by the password too.
  SetLogonSetting("KVNCentral User", "u%P");
  auto application = LoggedOn();
  application->SetConnectionString("Server=central;User=%U;Pass=%P;Again=%U");
  EXPECT_EQ(ConnectionStringOf(*application, 40),
            "Server=central;User=uc3ntRal4;Pass=c3ntRal4;Again=uc3ntRal4;");
  EXPECT_EQ(ConnectionStringOf(*application, 50), "DSN=KVNServiceODBC;uid=KVNCentralUser;pwd=s3rv1ce5;");
}

TEST_F(ConnectionStringTest, TheLibrarysIniFileNamesAnotherDataSourceInBothModes) {
  const mervane_test::LibraryIniFile ini(mervane_test::CodeOf(&RegisterClasses), "KVNCommonDB2.ini",
                                         "[Database Settings]\nKVNProduction=ProductionServer\n");
  for (const bool bUseDBMS : {false, true}) {
    auto application = NewApplication();
    application->bUseDBMS(bUseDBMS);
    application->LogonDB("Caller", kUser, kPassword);
    EXPECT_TRUE(ConnectionStringOf(*application, 30).starts_with("DSN=ProductionServer;uid=")) << bUseDBMS;
  }
}

TEST_F(CommonDB2Test, EveryObjectSharesADivisionsConnectionUntilTheLastEnds) {
  auto first = LoggedOn();
  auto second = NewApplication();
  // Neither another designation that division 90 does not use nor a process name reaches the
  // connection the first object made.
  second->LogonDB("Elsewhere", kUser, kPassword);
  second->sProcessName("Second");
  first->ExecuteSQL(90, "SELECT Code FROM tblSample");
  // A transaction begun through one object covers the statements of the other.
  first->BeginTrans(90);
  second->ExecuteSQL(90, "INSERT INTO tblSample (Code, Name) VALUES (500, 'shared')");
  first->RollBack(90);
  EXPECT_EQ(second->ExecuteSQL(90, "SELECT Code FROM tblSample WHERE Code = 500")->State(),
            ado::adStateClosed);
  EXPECT_EQ(Log("Info"), std::vector<std::string>{"Connection created for 90"});

  first.reset();
  EXPECT_EQ(Connections().At(90).connection->State(), ado::adStateOpen);
  second.reset();
  EXPECT_EQ(Connections().At(90).connection, nullptr);
  LoggedOn()->ExecuteSQL(90, "SELECT Code FROM tblSample");
  EXPECT_EQ(Log("Info"),
            (std::vector<std::string>{"Connection created for 90", "Connection created for 90"}));
}

TEST_F(CommonDB2Test, TheLastObjectClosesEveryDivisionFromZero) {
  databases.AddDataSource("Mervane", sDatabase);
  auto application = LoggedOn();
  for (const std::int32_t lDIV : {0, 10, 90}) application->ExecuteSQL(lDIV, "SELECT Code FROM tblSample");
  const auto connection = Connections().At(0).connection;
  application.reset();
  EXPECT_EQ(connection->State(), ado::adStateClosed);
}

// The add-on merge names one add-on file after another on division 1: each one's statements
// reach that file.
TEST_F(CommonDB2Test, ANewDesignationOfADivisionMakesItsConnectionAgain) {
  databases.Write("KVNCommonDB.mdw", "");
  const std::string second = databases.CopyDatabase(MERVANE_TEST_DATABASE, "second.mdb");
  databases.CreateDatabase("second.mdb", "DELETE FROM tblSample WHERE Code > 3");
  const auto designation = [&](const std::string& file) {
    return "Driver={Microsoft Access Driver (*.mdb)};Dbq=" + file +
           ";SystemDB=" + databases.Path("KVNCommonDB.mdw");
  };
  auto reader = NewApplication();
  reader->LogonDB(designation(sDatabase), kUser, kPassword);
  EXPECT_EQ(reader->ExecuteSQL(1, "SELECT Code FROM tblSample")->RecordCount(), 120);
  reader->LogonDB(designation(second), kUser, kPassword);
  EXPECT_EQ(reader->ExecuteSQL(1, "SELECT Code FROM tblSample")->RecordCount(), 3);
  EXPECT_EQ(Log("Info"), (std::vector<std::string>{"Connection created for 1", "Connection created for 1"}));
}

TEST_F(CommonDB2Test, AnUnknownDataSourceFailsClearlyAndIsTriedAgainOnTheNextStatement) {
  auto application = NewApplication();
  application->bUseDBMS(true);  // division 90 then uses the data source "KVNLookup", not defined yet
  application->Logon(kUser, kPassword);
  const auto failure = Failure([&] { application->ExecuteSQL(90, "SELECT Code FROM tblSample"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), ado::error::kProviderFailure);
  EXPECT_EQ(failure->Source(),
            "Application.ExecuteSQL:Application.OpenConnection:Application.SetActiveConnection:"
            "Application.SetConnection:ado.Connection");
  EXPECT_TRUE(failure->Description().starts_with("Data source name 'KVNLookup' not found"))
      << failure->Description();
  EXPECT_EQ(application->lRowCount(), 0);

  databases.AddDataSource("KVNLookup", sDatabase);
  EXPECT_EQ(application->ExecuteSQL(90, "SELECT Code FROM tblSample")->RecordCount(), 120);
  EXPECT_EQ(Log("Info"), std::vector<std::string>{"Connection created for 90"});
}

// A company keeps its databases on a server: the data source names an ODBC driver (here Debian's
// SQLite driver) and the statements go through it.
TEST_F(CommonDB2Test, ADataSourceThatNamesADriverIsReachedThroughODBC) {
  databases.AddDataSource("KVNLookup", sDatabase, "SQLite3");
  auto application = NewApplication();
  application->bUseDBMS(true);
  application->Logon(kUser, kPassword);
  const auto recordset = application->ExecuteSQL(90, "SELECT Name, Factor FROM tblSample WHERE Code = ?",
                                                 application->CreateParms({2}));
  EXPECT_EQ(recordset->Fields().Item("Name").Value(), automation::Variant("sample 2"));
  EXPECT_EQ(recordset->Fields().Item("Factor").Value(), automation::Variant(1.0));
}

TEST_F(CommonDB2Test, ADivisionOutsideZeroToNinetyIsASubscriptError) {
  auto application = LoggedOn();
  for (const std::int32_t lDIV : {-1, 91}) {
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { application->ExecuteSQL(lDIV, "SELECT 1"); }, [&] { application->BeginTrans(lDIV); },
             [&] { application->CommitTrans(lDIV); }, [&] { application->RollBack(lDIV); }}) {
      const auto failure = Failure(call);
      ASSERT_TRUE(failure);
      EXPECT_EQ(failure->Number(), automation::error::kSubscriptOutOfRange) << lDIV;
    }
  }
  EXPECT_TRUE(Log("Info").empty());
}

}  // namespace
}  // namespace KVNCommonDB2::testing
