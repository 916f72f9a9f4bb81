// KVNCommonDB2: the logon gate, its error with the chain of procedures it passed, and the pair
// it accepts as a company setting.

#include "tests/db/connection/common_db2_test_support.h"

namespace KVNCommonDB2::testing {
namespace {

constexpr std::int32_t kNotLoggedOn = -2147220989;

TEST_F(CommonDB2Test, AWrongPairRaisesTheLogonErrorWithItsSourceChainAndLogsItOnce) {
  auto application = NewApplication();
  const auto failure = Failure([&] { application->Logon(kUser, "Pelvwisk"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Number(), kNotLoggedOn);
  EXPECT_EQ(failure->Source(), "Application.Logon:Application.CheckPermission:KVNCommonDB2");
  EXPECT_EQ(failure->Description(), "Logon to KVNCommonDB2 failed!");
  EXPECT_EQ(Log("Error"), std::vector<std::string>{"KVNCommonDB2.Application.CheckPermission(-2147220989): "
                                                   "Logon to KVNCommonDB2 failed!"});

  const auto throughLogonDB =
      Failure([&] { application->LogonDB("KVNLookupODBC", "qxrealmusr", kPassword); });
  ASSERT_TRUE(throughLogonDB);
  EXPECT_EQ(throughLogonDB->Source(),
            "Application.LogonDB:Application.Logon:Application.CheckPermission:KVNCommonDB2");

  // Not logged on: statements are refused before anything else.
  const auto statement = Failure([&] { application->ExecuteSQL(90, "SELECT Code FROM tblSample"); });
  ASSERT_TRUE(statement);
  EXPECT_EQ(statement->Number(), kNotLoggedOn);
  EXPECT_EQ(statement->Source(), "Application.ExecuteSQL:Application.CheckPermission:KVNCommonDB2");
  EXPECT_TRUE(Log("SQL").empty());
}

TEST_F(CommonDB2Test, TheRightPairLogsOnOpensNothingAndALaterWrongPairLogsOff) {
  auto application = NewApplication();
  EXPECT_EQ(application->Logon(kUser, kPassword), "");
  EXPECT_TRUE(Log("Info").empty());
  EXPECT_EQ(application->ExecuteSQL(90, "SELECT Code FROM tblSample")->RecordCount(), 120);
  EXPECT_TRUE(Failure([&] { application->Logon(kUser, ""); }));
  EXPECT_TRUE(Failure([&] { application->ExecuteSQL(90, "SELECT Code FROM tblSample"); }));
}

TEST_F(CommonDB2Test, TheAcceptedPairIsACompanySettingWithTheBuiltInDefault) {
  SetLogonSetting("User", "SiteUser01");
  SetLogonSetting("Password", "s1tePass");
  auto application = NewApplication();
  EXPECT_TRUE(Failure([&] { application->Logon(kUser, kPassword); }));
  EXPECT_EQ(application->Logon("SiteUser01", "s1tePass"), "");
  EXPECT_EQ(WholeLog().find("s1tePass"), std::string::npos);
}

TEST_F(CommonDB2Test, AnEmptyDesignationBecomesTheProgramsProductName) {
  // Division 10 takes the caller's data source: here the product name of the program's folder.
  databases.AddDataSource("Mervane", sDatabase);
  auto application = NewApplication();
  application->LogonDB("", kUser, kPassword);
  EXPECT_EQ(application->ExecuteSQL(10, "SELECT Code FROM tblSample WHERE Code = 1")->RecordCount(), 1);
}

TEST_F(CommonDB2Test, ANewObjectHasItsDefaults) {
  const auto application = NewApplication();
  EXPECT_EQ(application->lMaxRows(), 0);
  EXPECT_EQ(application->lCommandTimeOutSec(), 30);
  EXPECT_EQ(application->lRowCount(), 0);
  EXPECT_FALSE(application->bUseDBMS());
  EXPECT_EQ(application->sProcessName(), "");
}

}  // namespace
}  // namespace KVNCommonDB2::testing
